/*
 * Hands out sprite ids from one process-wide atomic counter and makes evenly filled pixel buffers
 * for code to draw into.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>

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

uint8_t ToPixelByte(float v) {
    // Rounds to the nearest byte: 0.5 gives 127.5, stored as 128.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace lb
