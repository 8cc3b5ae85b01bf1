/*
 * Hands out sprite ids, counting up from 1 through an atomic so that threads making sprites at
 * once get different ones, and builds single-value pictures.
 */
#include "engine/render/Sprite.h"

#include <atomic>

namespace lb {

uint64_t Sprite::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::shared_ptr<Sprite> Sprite::Blank(std::string name, int width, int height, uint8_t fill) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    s->rgba.assign(size_t(width) * size_t(height) * 4, fill);
    return s;
}

}  // namespace lb
