#pragma once
// Zipper: ASCII text compressed with bzip2 and carried as base64.

#include <cstdint>
#include <string>
#include <string_view>

namespace lb {

/// Zipped text: base64 of a 32-bit little-endian length (in UTF-16 units) followed by a bzip2
/// stream (block size 9) of the text's ASCII bytes.
class Zipper {
public:
    Zipper() = delete;

    /// The zipped text of `sBuffer`; non-ASCII characters are stored as "?". Throws
    /// ArgumentError for a character outside the basic multilingual plane (its two UTF-16
    /// units would not match the one byte stored).
    static std::string ZipString(std::string_view sBuffer);

    /// The text back: exactly the stated number of bytes, each of 128 or more as "?". Throws
    /// FormatError for bad base64, a missing, negative or too large length, or a damaged or
    /// short bzip2 stream.
    static std::string UnzipString(std::string_view compbytes);

    /// The largest length UnzipString accepts: it bounds the memory a small input can demand.
    static constexpr int32_t kMaxUnzippedLength = 64 << 20;
};

}  // namespace lb
