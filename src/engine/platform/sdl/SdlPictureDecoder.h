#pragma once
// SdlPictureDecoder: image files decoded with SDL_image.

#include "engine/render/PictureDecoder.h"

namespace lb::sdl {

/// Decodes every format SDL_image reads (PNG and JPEG among them) into RGBA. Needs no window
/// and may run on any thread.
class SdlPictureDecoder : public PictureDecoder {
public:
    std::shared_ptr<Sprite> Decode(std::span<const uint8_t> bytes, std::string name,
                                   std::string& error) override;
};

}  // namespace lb::sdl
