#include "engine/render/PictureSize.h"

#include <cstddef>

namespace lb {

namespace {

uint32_t Big16(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) << 8 | b[at + 1];
}

uint32_t Big32(std::span<const uint8_t> b, size_t at) {
    return Big16(b, at) << 16 | Big16(b, at + 2);
}

std::optional<PictureSize> PngSize(std::span<const uint8_t> b) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length, type, width, height.
    if (b.size() < 24)
        return std::nullopt;
    for (size_t i = 0; i < sizeof kSignature; ++i)
        if (b[i] != kSignature[i])
            return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return std::nullopt;
    return PictureSize{Big32(b, 16), Big32(b, 20)};
}

// Frame headers: SOF0 to SOF15 but for DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> JpegSize(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            return std::nullopt;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt;  // the scan or the end came before any frame header
        const uint32_t length = Big16(b, at + 2);
        if (length < 2)
            return std::nullopt;
        if (IsFrameHeader(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 9 > b.size())
                return std::nullopt;
            return PictureSize{Big16(b, at + 7), Big16(b, at + 5)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> DeclaredPictureSize(std::span<const uint8_t> bytes) {
    if (auto png = PngSize(bytes))
        return png;
    return JpegSize(bytes);
}

bool PictureSizeAllowed(PictureSize size) {
    return size.width > 0 && size.height > 0 && size.width <= kMaxPictureSide &&
           size.height <= kMaxPictureSide &&
           uint64_t(size.width) * size.height <= kMaxPicturePixels;
}

}  // namespace lb
