/*
 * Paints ad pictures in code, each call filling the colour bytes of a new blank sprite and
 * returning it, with no state kept between calls.
 */
#include "sdk/adnetwork/AdPictures.h"

#include <algorithm>
#include <cmath>

namespace lb {

SpriteRef DrawAdPicture(Color accent, int width, int height) {
    auto s = Sprite::Blank("house-ad-picture", width, height, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float t = (float(x) / width + float(y) / height) * 0.5f;  // 0 top-left
            // Brightness falls from 1.15 at the top left to nearly 0.70 at the bottom right.
            const float light = 1.15f - 0.45f * t;
            // Bands repeat every 48 pixels along x + y: sums 0 to 23 are lightened, 24 to 47 are
            // not.
            const float stripe = std::fmod(float(x + y) / 48.0f, 1.0f) < 0.5f ? 0.04f : 0;
            uint8_t* p = &s->rgba[(size_t(y) * width + x) * 4];
            p[0] = ToPixelByte(accent.r * light + stripe);
            p[1] = ToPixelByte(accent.g * light + stripe);
            p[2] = ToPixelByte(accent.b * light + stripe);
        }
    }
    return s;
}

SpriteRef DrawAdChoicesLogo(int size) {
    auto s = Sprite::Blank("ad-choices", size, size, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A right-pointing triangle in the middle of the square.
            const float fx = (x + 0.5f) / size, fy = (y + 0.5f) / size;
            // The left edge at 0.3 reaches almost 0.405 above and below the middle, and the shape
            // narrows to a tip at 0.75.
            const bool in = fx > 0.3f && fx < 0.75f && std::abs(fy - 0.5f) < (0.75f - fx) * 0.9f;
            uint8_t* p = &s->rgba[(size_t(y) * size + x) * 4];
            if (in)
                p[0] = 0x00, p[1] = 0xAE, p[2] = 0xEF;
        }
    }
    return s;
}

}  // namespace lb
