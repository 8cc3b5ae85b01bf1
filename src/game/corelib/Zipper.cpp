/*
 * Packs text into a printable form and unpacks it again. ZipString narrows the text to ASCII,
 * writes a four-byte length and appends a bzip2 stream before encoding the whole as base64;
 * UnzipString undoes these steps in reverse and checks the length before it decompresses. Both
 * collect bzip2 output through a 64 KiB chunk, and a guard releases the library's stream state on
 * return or throw.
 */
#include "game/corelib/Zipper.h"

#include <bzlib.h>

#include <climits>
#include <new>
#include <vector>

#include "game/corelib/Base64.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/Utf16.h"

namespace lb {

namespace {

// Ends a bzip2 stream whatever way the call leaves.
struct CompressGuard {
    bz_stream* s;
    ~CompressGuard() { BZ2_bzCompressEnd(s); }
};
struct DecompressGuard {
    bz_stream* s;
    ~DecompressGuard() { BZ2_bzDecompressEnd(s); }
};

}  // namespace

std::string Zipper::ZipString(std::string_view sBuffer) {
    const std::u16string units = utf::Utf8ToUtf16(sBuffer);
    // The length must fit the signed 32-bit value that UnzipString reads back from the header.
    if (units.size() > size_t(INT32_MAX))
        throw ArgumentError("text is too long to zip", "sBuffer");
    std::vector<char> ascii;
    ascii.reserve(units.size());
    for (char16_t u : units) {
        if (u >= 0xD800 && u <= 0xDFFF)
            throw ArgumentError("text holds a character outside the basic multilingual plane",
                                "sBuffer");
        ascii.push_back(u < 128 ? char(u) : '?');
    }

    // Shifts fix the byte order whatever the machine's own: 300 units are written as 2C 01 00 00.
    const uint32_t n = uint32_t(units.size());
    std::vector<uint8_t> out = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};

    bz_stream s{};
    if (BZ2_bzCompressInit(&s, 9, 0, 0) != BZ_OK)
        throw std::bad_alloc();
    // Built only after a successful init, so the destructor has a real stream to end.
    CompressGuard guard{&s};
    s.next_in = ascii.data();
    s.avail_in = unsigned(ascii.size());
    std::vector<char> chunk(64 * 1024);
    // With BZ_FINISH each pass drains up to one chunk; BZ_FINISH_OK means more output is waiting,
    // BZ_STREAM_END that the stream is complete.
    for (;;) {
        s.next_out = chunk.data();
        s.avail_out = unsigned(chunk.size());
        const int rc = BZ2_bzCompress(&s, BZ_FINISH);
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - s.avail_out));
        if (rc == BZ_STREAM_END)
            break;
        if (rc != BZ_FINISH_OK)
            throw std::bad_alloc();  // only resource failures remain
    }
    return base64::Encode(out);
}

std::string Zipper::UnzipString(std::string_view compbytes) {
    std::vector<uint8_t> bytes = base64::Decode(compbytes);
    if (bytes.size() < 4)
        throw FormatError("zipped text has no length");
    const int32_t n = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
                              uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    if (n < 0)
        throw FormatError("zipped text has a negative length");
    if (n > kMaxUnzippedLength)
        throw FormatError("zipped text states a length above the limit");
    std::string text;
    // A zero length returns before bzip2 is started, so whatever follows the header is not
    // examined.
    if (n == 0)
        return text;

    bz_stream s{};
    const int init = BZ2_bzDecompressInit(&s, 0, 0);
    if (init == BZ_MEM_ERROR)
        throw std::bad_alloc();
    if (init != BZ_OK)
        throw FormatError("zipped text cannot be decompressed");
    DecompressGuard guard{&s};
    s.next_in = reinterpret_cast<char*>(bytes.data() + 4);
    s.avail_in = unsigned(bytes.size() - 4);
    std::vector<char> chunk(64 * 1024);
    while (text.size() < size_t(n)) {
        // Asking for no more than is still missing keeps the text from growing past n: for 100000
        // bytes, a full first pass of 65536 leaves 34464 to request.
        const size_t want = std::min(chunk.size(), size_t(n) - text.size());
        s.next_out = chunk.data();
        s.avail_out = unsigned(want);
        const unsigned inBefore = s.avail_in;
        const int rc = BZ2_bzDecompress(&s);
        const size_t got = want - s.avail_out;
        text.append(chunk.data(), got);
        if (rc == BZ_MEM_ERROR)
            throw std::bad_alloc();
        if (rc == BZ_STREAM_END)
            break;
        if (rc != BZ_OK)
            throw FormatError("zipped text holds a damaged bzip2 stream");
        // Output space left over means the decoder used up its input and needs more.
        if (s.avail_out > 0 && (s.avail_in == 0 || (got == 0 && s.avail_in == inBefore)))
            throw FormatError("zipped text ends inside its bzip2 stream");
    }
    // A stream can end properly and still be shorter than the header says.
    if (text.size() < size_t(n))
        throw FormatError("zipped text holds fewer bytes than its length");
    for (char& c : text)
        if (uint8_t(c) >= 128)
            c = '?';
    return text;
}

}  // namespace lb
