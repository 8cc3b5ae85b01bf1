#pragma once
// SdlPictureDecoder: image files decoded with SDL_image.

#include "engine/render/PictureDecoder.h"

namespace lb::sdl {

/// Decodes PNG and JPEG files into RGBA, up to the size limits of PictureSize.h (other
/// formats, and pictures declaring more, are refused with an error text before any decoding).
/// Needs no window and may run on any thread.
class SdlPictureDecoder : public PictureDecoder {
public:
    std::shared_ptr<Sprite> Decode(std::span<const uint8_t> bytes, std::string name,
                                   std::string& error) override;
};

}  // namespace lb::sdl
