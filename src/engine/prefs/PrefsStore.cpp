#include "engine/prefs/PrefsStore.h"

namespace lb {

PrefsStore::PrefsStore(std::filesystem::path file) : m_file(std::move(file)) {}
PrefsStore::~PrefsStore() = default;

}  // namespace lb
