/*
 * Checks the structure of a PNG or JPEG file held in memory and reads its size from the headers,
 * without decoding any pixels. The first bytes choose the format, then a walk goes from chunk to
 * chunk or segment to segment and stops at the first fault. Each walk keeps its offset within the
 * bytes, so the unsigned subtractions of offset from size cannot wrap, and it checks a length
 * before using it. The picture's size is reported only when the walk ends well and the size is
 * allowed; otherwise the result carries an error text.
 */
#include "engine/render/PictureCheck.h"

#include <array>
#include <cstddef>

namespace lb {

namespace {

// Reads the high byte first. There is no bounds check here or in Big32: callers make sure that the
// bytes exist.
uint32_t Big16(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) << 8 | b[at + 1];
}

uint32_t Big32(std::span<const uint8_t> b, size_t at) {
    return Big16(b, at) << 16 | Big16(b, at + 2);
}

}  // namespace

// Polynomial 0xEDB88320, reflected, one table lookup a byte.
uint32_t PngCrc(std::span<const uint8_t> bytes) {
    // Built once, on the first call. Each entry is the effect of running one byte value through
    // eight shift steps, which the loop below then does in a single lookup.
    static const std::array<uint32_t, 256> kTable = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    // Starting from all ones makes leading zero bytes count. No bytes at all give 0, as the two
    // inversions cancel out.
    uint32_t crc = 0xFFFFFFFFu;
    for (const uint8_t b : bytes)
        crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

namespace {

// The size keeps its default, even when the header was already read before the fault was found.
PictureCheck Refuse(PictureFormat format, std::string error) {
    PictureCheck out;
    out.format = format;
    out.error = std::move(error);
    return out;
}

// Both walks end here on success, so the size limits hold for either format.
PictureCheck Sized(PictureFormat format, PictureSize size) {
    if (!PictureSizeAllowed(size))
        return Refuse(format, "picture too large or empty (" + std::to_string(size.width) + " x " +
                                  std::to_string(size.height) + ")");
    PictureCheck out;
    out.format = format;
    out.size = size;
    return out;
}

bool IsPngSignature(std::span<const uint8_t> b) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Shorter input is simply not a PNG. Passing this test is also what lets CheckPng start at
    // offset 8 without a check of its own.
    if (b.size() < sizeof kSignature)
        return false;
    for (size_t i = 0; i < sizeof kSignature; ++i)
        if (b[i] != kSignature[i])
            return false;
    return true;
}

bool IsChunkType(std::span<const uint8_t> type) {
    for (const uint8_t c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// Compares exactly four bytes, case included; both arguments must have that many.
bool TypeIs(std::span<const uint8_t> type, const char* name) {
    for (size_t i = 0; i < 4; ++i)
        if (type[i] != uint8_t(name[i]))
            return false;
    return true;
}

PictureCheck CheckPng(std::span<const uint8_t> b) {
    constexpr auto kPng = PictureFormat::Png;
    size_t at = 8;
    PictureSize size;
    bool sawIdat = false;
    for (int index = 0;; ++index) {
        // Twelve bytes is the smallest chunk: four each for length, type and checksum, with no
        // data. A file that ends without IEND is caught here too, since the walk runs out of
        // bytes.
        if (b.size() - at < 12)
            return Refuse(kPng, "PNG cut short: chunk " + std::to_string(index) +
                                    " is missing or incomplete, and IEND was not reached");
        const uint32_t length = Big32(b, at);
        const auto type = b.subspan(at + 4, 4);
        const std::string name(type.begin(), type.end());
        // Checked before the name goes into any message, so the error texts that quote it contain
        // letters only.
        if (!IsChunkType(type))
            return Refuse(kPng, "PNG chunk " + std::to_string(index) + " has an invalid type");
        // The chunk's own 12 bytes are taken off what remains, which the test above has shown to
        // be enough, rather than added to a length that comes from the file.
        if (length > 0x7FFFFFFFu || length > b.size() - at - 12)
            return Refuse(kPng, "PNG chunk " + name + " claims " + std::to_string(length) +
                                    " bytes, beyond the end of the file");
        const uint32_t stored = Big32(b, at + 8 + length);
        // The checksum covers the type and the data but not the length field, hence 4 + length
        // bytes from the type onwards.
        if (PngCrc(b.subspan(at + 4, 4 + size_t(length))) != stored)
            return Refuse(kPng, "PNG chunk " + name + " fails its checksum");
        // The size is read only once the chunk is known to be first, intact and 13 bytes long.
        // Width comes first, then height.
        if (index == 0) {
            if (!TypeIs(type, "IHDR") || length != 13)
                return Refuse(kPng, "PNG without an IHDR chunk first");
            size = {Big32(b, at + 8), Big32(b, at + 12)};
        } else if (TypeIs(type, "IHDR")) {
            return Refuse(kPng, "PNG with a second IHDR chunk");
        } else if (TypeIs(type, "IDAT")) {
            sawIdat = true;
        } else if (TypeIs(type, "IEND")) {
            if (!sawIdat)
                return Refuse(kPng, "PNG without image data (no IDAT before IEND)");
            // The walk ends at the first IEND; bytes after it are not looked at.
            return Sized(kPng, size);
        }
        // The length test above keeps this at or before the end of the bytes, which the
        // subtraction at the top of the loop relies on.
        at += 12 + size_t(length);
    }
}

// Frame headers: SOF0 to SOF15 but for DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

/// The frame kinds the JPEG library decodes: baseline, extended and progressive, with Huffman
/// or arithmetic coding. Lossless and hierarchical ones it refuses anyway.
bool IsDecodableFrame(uint8_t marker) {
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}

std::string Hex(uint8_t marker) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The two hex digits of the marker after its FF prefix: 0xC3 gives "FFC3".
    return std::string("FF") + kDigits[marker >> 4] + kDigits[marker & 15];
}

/// A progressive JPEG takes a pass over the whole picture for each scan, and a scan can take a
/// few bytes: more than this many is refused (ordinary files have about ten).
constexpr int kMaxJpegScans = 100;

/// The scans that start after the scan data beginning at `at`, counted up to the end of the
/// picture, the end of the bytes or kMaxJpegScans.
int ScansAfter(std::span<const uint8_t> b, size_t at) {
    int scans = 0;
    while (at + 1 < b.size() && scans < kMaxJpegScans) {
        // Compressed data is passed over byte by byte, since only an FF can begin a marker.
        if (b[at] != 0xFF) {
            ++at;
            continue;
        }
        const uint8_t marker = b[at + 1];
        if (marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7)) {
            // After a fill byte only one step is taken, because the second FF may itself begin the
            // marker.
            at += marker == 0xFF ? 1 : 2;  // stuffing, fill or a restart marker
            continue;
        }
        // Four bytes are needed to read a segment's length. A cut here ends the count without an
        // error.
        if (marker == 0xD9 || at + 3 >= b.size())
            break;
        if (marker == 0xDA)
            ++scans;
        // Even a length of 0 moves on by the two marker bytes, so the loop always ends. A length
        // that runs past the end stops it at the next test.
        at += 2 + Big16(b, at + 2);  // a segment between scans, or the next scan's header
    }
    return scans;
}

PictureCheck CheckJpeg(std::span<const uint8_t> b) {
    constexpr auto kJpeg = PictureFormat::Jpeg;
    // Starts after the two-byte start marker that CheckPicture has already matched.
    size_t at = 2;
    bool sawFrame = false;
    uint32_t components = 0;
    PictureSize size;
    for (;;) {
        if (b.size() - at < 2)
            return Refuse(kJpeg, "JPEG cut short before its first scan");
        if (b[at] != 0xFF)
            return Refuse(kJpeg, "JPEG segment does not start with a marker");
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // Restart markers, stuffing, a second start or an end make no sense before a scan, and
        // they carry no length to step over.
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 ||
            (marker >= 0xD0 && marker <= 0xD7))
            return Refuse(kJpeg, "JPEG marker " + Hex(marker) + " before its first scan");
        if (marker == 0x01) {  // TEM: no length
            at += 2;
            continue;
        }
        if (b.size() - at < 4)
            return Refuse(kJpeg, "JPEG segment " + Hex(marker) + " cut short");
        const uint32_t length = Big16(b, at + 2);
        // The length counts its own two bytes, so anything below 2 is invalid and would make the
        // body's size wrap around.
        if (length < 2 || length > b.size() - at - 2)
            return Refuse(kJpeg, "JPEG segment " + Hex(marker) + " claims " +
                                     std::to_string(length) + " bytes, beyond the end of the file");
        const auto body = b.subspan(at + 4, length - 2);
        if (IsFrameHeader(marker)) {
            if (sawFrame)
                return Refuse(kJpeg, "JPEG with a second frame header");
            if (!IsDecodableFrame(marker))
                return Refuse(kJpeg, "JPEG of a kind that is not decoded (" + Hex(marker) + ")");
            // Precision, height, width, components and three bytes for each.
            if (body.size() < 6)
                return Refuse(kJpeg, "JPEG frame header cut short");
            components = body[5];
            // Three components need 6 + 9 = 15 bytes, so a segment length of 17.
            if (components < 1 || components > 4 || body.size() != 6 + 3 * size_t(components))
                return Refuse(kJpeg, "JPEG frame header with a wrong length or component count");
            // The header stores height before width, so the two are read in reverse.
            size = {Big16(body, 3), Big16(body, 1)};
            sawFrame = true;
        } else if (marker == 0xDA) {
            // The component count checked below comes from the frame header, so that header must
            // come first.
            if (!sawFrame)
                return Refuse(kJpeg, "JPEG scan before any frame header");
            // Components in the scan, two bytes each, then three bytes of spectral selection.
            if (body.empty() || body[0] < 1 || body[0] > components ||
                body.size() != 1 + 2 * size_t(body[0]) + 3)
                return Refuse(kJpeg, "JPEG scan header with a wrong length or component count");
            if (at + 2 + length >= b.size())
                return Refuse(kJpeg, "JPEG without scan data");
            // The scan that starts here is not in the count, so reaching 100 means at least 101
            // scans in all. Counting stops there, which bounds the work on a long file.
            if (ScansAfter(b, at + 2 + length) >= kMaxJpegScans)
                return Refuse(kJpeg,
                              "JPEG with more than " + std::to_string(kMaxJpegScans) + " scans");
            return Sized(kJpeg, size);
        }
        // Two marker bytes plus the length: a segment of length 16 has a 14-byte body, and the
        // next marker is 18 bytes on.
        at += 2 + length;
    }
}

}  // namespace

// The content alone decides the format. Empty input, or a single byte, matches neither and is
// refused with no format.
PictureCheck CheckPicture(std::span<const uint8_t> bytes) {
    if (IsPngSignature(bytes))
        return CheckPng(bytes);
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return CheckJpeg(bytes);
    return Refuse(PictureFormat::None, "not a PNG or JPEG picture");
}

}  // namespace lb
