#pragma once
// PictureDecoder: turns the bytes of an image file (PNG, JPEG...) into a sprite.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Sprite.h"

namespace lb {

/// Implemented by the platform's image library. Decode may run on any thread.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    /// The picture in `bytes` as an RGBA sprite named `name`, or null when the bytes are not
    /// an image the decoder knows (`error` then says why).
    virtual std::shared_ptr<Sprite> Decode(std::span<const uint8_t> bytes, std::string name,
                                           std::string& error) = 0;
};

}  // namespace lb
