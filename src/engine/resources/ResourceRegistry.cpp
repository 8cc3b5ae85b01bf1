#include "engine/resources/ResourceRegistry.h"

namespace lb {

ResourceRegistry::ResourceRegistry() = default;
ResourceRegistry::~ResourceRegistry() = default;

}  // namespace lb
