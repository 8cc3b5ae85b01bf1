// Screenshots' PNG encoding: what is written reads back as the same pixels, and its chunks
// and zlib stream check out (in one band of rows and in several).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sdl/PngEncoder.h"

namespace lb::sdl {
namespace {

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

/// The IDAT chunks' data joined, after checking every chunk's CRC and that the file ends
/// with IEND.
std::vector<uint8_t> CheckedImageData(const std::vector<uint8_t>& png) {
    std::vector<uint8_t> data;
    size_t at = 8;
    std::string last;
    while (at + 12 <= png.size()) {
        const uint32_t size = ReadU32(&png[at]);
        EXPECT_LE(at + 12 + size, png.size());
        if (at + 12 + size > png.size())
            break;
        last.assign(reinterpret_cast<const char*>(&png[at + 4]), 4);
        EXPECT_EQ(ReadU32(&png[at + 8 + size]), uint32_t(crc32(0, &png[at + 4], size + 4)))
            << last << " at " << at;
        if (last == "IDAT")
            data.insert(data.end(), &png[at + 8], &png[at + 8 + size]);
        at += 12 + size;
    }
    EXPECT_EQ(last, "IEND");
    EXPECT_EQ(at, png.size());
    return data;
}

TEST(PngEncoder, WhatIsWrittenReadsBackPixelForPixelWithSoundChunksAndStream) {
    // Odd widths, a gradient with noise; the larger picture is deflated in bands of rows.
    const struct { int w, h; } cases[] = {{301, 97}, {1001, 403}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::vector<uint8_t> rgb(size_t(c.w) * size_t(c.h) * 3);
        uint32_t seed = 7;
        for (size_t i = 0; i < rgb.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            rgb[i] = uint8_t((i / 3 % size_t(c.w)) + (seed >> 29));
        }
        const auto png = EncodeRgbPng(rgb.data(), c.w, c.h);
        ASSERT_TRUE(png);
        // The zlib stream inflates whole (its Adler-32 included) to the filtered rows.
        const std::vector<uint8_t> stream = CheckedImageData(*png);
        std::vector<uint8_t> rows((size_t(c.w) * 3 + 1) * size_t(c.h) + 1);
        uLongf size = rows.size();
        ASSERT_EQ(uncompress(rows.data(), &size, stream.data(), uLong(stream.size())), Z_OK);
        EXPECT_EQ(size, rows.size() - 1);

        SDL_RWops* rw = SDL_RWFromConstMem(png->data(), int(png->size()));
        SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
        SDL_RWclose(rw);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(img, nullptr);
        ASSERT_EQ(img->w, c.w);
        ASSERT_EQ(img->h, c.h);
        int differing = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w * 3; ++x)
                differing += static_cast<const uint8_t*>(img->pixels)[y * img->pitch + x] !=
                             rgb[size_t(y) * size_t(c.w) * 3 + size_t(x)];
        SDL_FreeSurface(img);
        EXPECT_EQ(differing, 0);
    }
    const uint8_t pixel[3] = {1, 2, 3};
    EXPECT_FALSE(EncodeRgbPng(pixel, 0, 1)) << "an empty picture is refused";
}

}  // namespace
}  // namespace lb::sdl
