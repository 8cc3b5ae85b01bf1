// Screenshots' PNG encoding: what is written reads back as the same pixels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "engine/platform/sdl/PngEncoder.h"

namespace lb::sdl {
namespace {

TEST(PngEncoder, WhatIsWrittenReadsBackPixelForPixel) {
    // A gradient with noise and an odd width: every filter and row length path.
    const int w = 301, h = 97;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    uint32_t seed = 7;
    for (size_t i = 0; i < rgb.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        rgb[i] = uint8_t((i / 3 % size_t(w)) + (seed >> 29));
    }
    const auto png = EncodeRgbPng(rgb.data(), w, h);
    ASSERT_TRUE(png);
    SDL_RWops* rw = SDL_RWFromConstMem(png->data(), int(png->size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->w, w);
    ASSERT_EQ(img->h, h);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x)
            differing += static_cast<const uint8_t*>(img->pixels)[y * img->pitch + x] !=
                         rgb[size_t(y) * w * 3 + size_t(x)];
    SDL_FreeSurface(img);
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(EncodeRgbPng(rgb.data(), 0, h)) << "an empty picture is refused";
}

}  // namespace
}  // namespace lb::sdl
