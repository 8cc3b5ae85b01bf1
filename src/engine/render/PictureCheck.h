#pragma once
// PictureCheck: a PNG or JPEG file's container checked whole before any decoding.

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/PictureSize.h"

namespace lb {

enum class PictureFormat { None, Png, Jpeg };

/// What the check found: the format and the size the decoder will decode, or an error text.
struct PictureCheck {
    PictureFormat format = PictureFormat::None;
    PictureSize size;
    std::string error;  // empty when the file may be decoded
    bool ok() const { return error.empty(); }
};

/// Checks that `bytes` hold a PNG whose chunks all lie inside the bytes with valid lengths and
/// checksums, IHDR first, IDAT before IEND and nothing missing up to IEND; or a JPEG whose
/// segments are well formed from its start to its first scan, with one frame header of a
/// kind the decoder reads and fewer than 100 scans. The size, from IHDR or the frame header, is
/// within the limits of PictureSize.h. Decoders read truncated or inconsistent files in ways that
/// can hang or allocate without bound; only files that pass are handed to one, with the loader of
/// the format found here.
PictureCheck CheckPicture(std::span<const uint8_t> bytes);

/// The CRC-32 that PNG chunks carry, of `bytes` (a chunk's type and data).
uint32_t PngCrc(std::span<const uint8_t> bytes);

}  // namespace lb
