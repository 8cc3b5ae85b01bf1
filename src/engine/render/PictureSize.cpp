/*
 * Accepts a size only when both sides are nonzero, within kMaxPictureSide, and their 64-bit
 * product fits: 16384 x 1024 just passes.
 */
#include "engine/render/PictureSize.h"

namespace lb {

bool PictureSizeAllowed(PictureSize size) {
    return size.width > 0 && size.height > 0 && size.width <= kMaxPictureSide &&
           size.height <= kMaxPictureSide &&
           uint64_t(size.width) * size.height <= kMaxPicturePixels;
}

}  // namespace lb
