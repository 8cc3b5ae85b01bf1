// Fuzzes the decoding of picture files as the picture cache hands them over (downloaded
// bytes, PNG or JPEG or anything else): a picture comes out whole, or an error text does.
#include <span>
#include <string>

#include <SDL.h>

#include "FuzzEngine.h"
#include "engine/platform/sdl/SdlPictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lb::sdl::SdlPictureDecoder decoder;
    std::string error;
    const auto sprite = decoder.Decode(std::span<const uint8_t>(data, size), "picture", error);
    if (sprite) {
        lb::fuzz::Check(sprite->width > 0 && sprite->height > 0);
        lb::fuzz::Check(sprite->rgba.size() == size_t(sprite->width) * size_t(sprite->height) * 4);
    } else {
        lb::fuzz::Check(!error.empty());
    }
    return 0;
}
