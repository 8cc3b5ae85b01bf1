#pragma once
// PictureSize: the size a picture file declares, and the largest one decoded.

#include <cstdint>

namespace lb {

/// Width and height in pixels, as a picture file declares them.
struct PictureSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

/// The largest picture decoded from outside bytes: 4096 x 4096 pixels (64 MiB as RGBA), no
/// side over 16384. Decoders allocate the declared size up front, so a hostile header could
/// otherwise ask for gigabytes.
inline constexpr uint64_t kMaxPicturePixels = 4096ull * 4096ull;
inline constexpr uint32_t kMaxPictureSide = 16384;

/// True when a declared size is within the limits above (and not empty).
bool PictureSizeAllowed(PictureSize size);

}  // namespace lb
