#pragma once
// PictureDecoder: turns the bytes of an image file (PNG, JPEG...) into a sprite.

#include <atomic>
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
    /// an image the decoder knows (`error` then says why). Once `cancelled` is set (when
    /// given), a decode in progress ends soon with the error "cancelled".
    virtual std::shared_ptr<Sprite> Decode(std::span<const uint8_t> bytes, std::string name,
                                           std::string& error,
                                           const std::atomic<bool>* cancelled = nullptr) = 0;
};

}  // namespace lb
