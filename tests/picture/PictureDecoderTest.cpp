// Picture files from outside through the SDL decoder: real PNG and JPEG files decode, and
// headers that ask for huge pictures, other formats and cut files are refused with a reason.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "engine/render/PictureSize.h"

namespace lb {
namespace {

/// A `w` x `h` picture encoded by SDL_image as PNG or JPEG.
std::vector<uint8_t> Encode(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 140, 90, 255));
    std::vector<uint8_t> out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    if (jpeg)
        IMG_SaveJPG_RW(s, rw, 0, 90);
    else
        IMG_SavePNG_RW(s, rw, 0);
    out.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// Writes a big-endian 32-bit value at `at`.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

std::string DecodeError(const std::vector<uint8_t>& bytes) {
    sdl::SdlPictureDecoder decoder;
    std::string error;
    EXPECT_EQ(nullptr, decoder.Decode(bytes, "p", error));
    return error;
}

TEST(PictureDecoder, DecodesPngAndJpegAndReadsTheirDeclaredSize) {
    for (const bool jpeg : {false, true}) {
        const auto bytes = Encode(24, 16, jpeg);
        const auto size = DeclaredPictureSize(bytes);
        ASSERT_TRUE(size) << (jpeg ? "jpeg" : "png");
        EXPECT_EQ(24u, size->width);
        EXPECT_EQ(16u, size->height);
        sdl::SdlPictureDecoder decoder;
        std::string error;
        const auto sprite = decoder.Decode(bytes, "p", error);
        ASSERT_NE(nullptr, sprite) << error;
        EXPECT_EQ(24, sprite->width);
        EXPECT_EQ(16, sprite->height);
    }
}

TEST(PictureDecoder, RefusesHugeHeadersOtherFormatsAndCutFilesBeforeDecoding) {
    // The PNG's header changed to 60000 x 60000 (its checksum no longer matters: nothing is
    // decoded), and a JPEG's frame header to 65000 x 65000.
    auto png = Encode(8, 8, false);
    Put32(png, 16, 60000);
    Put32(png, 20, 60000);
    EXPECT_NE(std::string::npos, DecodeError(png).find("too large")) << DecodeError(png);

    auto jpeg = Encode(8, 8, true);
    const auto size = DeclaredPictureSize(jpeg);
    ASSERT_TRUE(size);
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = jpeg[i + 7] = 0xFD;
            jpeg[i + 6] = jpeg[i + 8] = 0xE8;
            break;
        }
    EXPECT_NE(std::string::npos, DecodeError(jpeg).find("too large")) << DecodeError(jpeg);

    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    EXPECT_NE(std::string::npos, DecodeError(gif).find("not a PNG or JPEG"));
    EXPECT_FALSE(DecodeError({}).empty());

    auto cut = Encode(24, 16, false);
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(DecodeError(cut).empty());
}

}  // namespace
}  // namespace lb
