// Picture files from outside through the SDL decoder: real PNG and JPEG files decode; headers
// that ask for huge pictures, other formats, cut files and the inputs that once hung the
// decoder or slipped past the size limit are refused with a reason, quickly.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "engine/render/PictureCheck.h"
#include "picture/HostilePictures.h"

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

std::string DecodeError(const std::vector<uint8_t>& bytes) {
    sdl::SdlPictureDecoder decoder;
    std::string error;
    EXPECT_EQ(nullptr, decoder.Decode(bytes, "p", error));
    return error;
}

TEST(PictureDecoder, DecodesPngAndJpegAndReadsTheirDeclaredSize) {
    for (const bool jpeg : {false, true}) {
        const auto bytes = Encode(24, 16, jpeg);
        const PictureCheck check = CheckPicture(bytes);
        ASSERT_TRUE(check.ok()) << check.error;
        EXPECT_EQ(check.format, jpeg ? PictureFormat::Jpeg : PictureFormat::Png);
        EXPECT_EQ(24u, check.size.width);
        EXPECT_EQ(16u, check.size.height);
        sdl::SdlPictureDecoder decoder;
        std::string error;
        const auto sprite = decoder.Decode(bytes, "p", error);
        ASSERT_NE(nullptr, sprite) << error;
        EXPECT_EQ(24, sprite->width);
        EXPECT_EQ(16, sprite->height);
    }
}

TEST(PictureDecoder, RefusesHugeHeadersOtherFormatsAndCutFilesBeforeDecoding) {
    // The PNG's header changed to 60000 x 60000 (with its checksum), and a JPEG's frame
    // header to 65000 x 65000.
    auto png = Encode(8, 8, false);
    test::Put32(png, 16, 60000);
    test::Put32(png, 20, 60000);
    test::FixChunkCrc(png, 8);
    EXPECT_NE(std::string::npos, DecodeError(png).find("too large")) << DecodeError(png);

    auto jpeg = Encode(8, 8, true);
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

TEST(PictureDecoder, EveryInputThatOnceHungOrBypassedTheLimitIsRefusedByTheCheck) {
    for (const auto& [name, bytes] : test::HostilePictures()) {
        const PictureCheck check = CheckPicture(bytes);
        EXPECT_FALSE(check.ok()) << name;
        const std::string error = DecodeError(bytes);
        EXPECT_EQ(error, check.error) << name;
    }
    // Every cut of a valid PNG short of its end lacks a whole IEND chunk.
    const auto png = Encode(6, 5, false);
    for (size_t length = 0; length < png.size(); ++length)
        EXPECT_FALSE(CheckPicture(std::span(png).first(length)).ok()) << length << " bytes";
    // A JPEG's cuts are refused up to the end of its first scan header.
    const auto jpeg = Encode(6, 5, true);
    size_t scan = 2;
    while (scan + 3 < jpeg.size() && !(jpeg[scan] == 0xFF && jpeg[scan + 1] == 0xDA))
        scan += 2 + (size_t(jpeg[scan + 2]) << 8 | jpeg[scan + 3]);
    ASSERT_LT(scan + 3, jpeg.size());
    const size_t scanEnd = scan + 2 + (size_t(jpeg[scan + 2]) << 8 | jpeg[scan + 3]);
    for (size_t length = 0; length <= scanEnd; ++length)
        EXPECT_FALSE(CheckPicture(std::span(jpeg).first(length)).ok()) << length << " bytes";
    EXPECT_TRUE(CheckPicture(std::span(jpeg).first(scanEnd + 1)).ok());

    // A JPEG of a hundred scans (each a pass over the whole picture) is refused too.
    std::vector<uint8_t> scans(jpeg.begin(), jpeg.end() - 2);
    for (int i = 0; i < 100; ++i) {
        scans.insert(scans.end(), jpeg.begin() + long(scan), jpeg.begin() + long(scanEnd));
        scans.push_back(0);
    }
    scans.insert(scans.end(), {0xFF, 0xD9});
    EXPECT_NE(CheckPicture(scans).error.find("scans"), std::string::npos);
}

TEST(PictureDecoder, TheReadersOwnGuardsEndWhatTheCheckWouldRefuse) {
    // Past the check, the guarded input still ends each of them: reads past the end see zeros
    // and the PNG library fails on them instead of reading its last buffer for ever.
    // (One huge chunk stands for all eight: each costs the PNG library a second of skipping
    // 2 GiB of zeros.)
    for (const auto& [name, bytes] : test::HostilePictures()) {
        if (name.starts_with("huge_") && name != "huge_gAMA_chunk")
            continue;
        std::string error;
        const PictureFormat format =
            bytes.size() > 1 && bytes[0] == 0xFF ? PictureFormat::Jpeg : PictureFormat::Png;
        const auto sprite =
            sdl::SdlPictureDecoder::DecodeAs(format, bytes, "p", error, nullptr, {});
        if (sprite) {  // the JPEG reader makes something of the SVG text, never 20000 wide
            EXPECT_LT(sprite->width, 300) << name;
        } else {
            EXPECT_FALSE(error.empty()) << name;
        }
    }
    // A cancelled decode ends with "cancelled".
    const auto png = Encode(64, 64, false);
    const std::atomic<bool> cancelled{true};
    std::string error;
    EXPECT_EQ(nullptr, sdl::SdlPictureDecoder{}.Decode(png, "p", error, &cancelled));
    EXPECT_EQ(error, "cancelled");
}

}  // namespace
}  // namespace lb
