#include "engine/render/Sprite.h"

#include <atomic>

namespace lb {

uint64_t Sprite::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace lb
