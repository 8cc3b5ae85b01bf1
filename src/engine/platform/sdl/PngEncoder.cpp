#include "engine/platform/sdl/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <thread>

#include "engine/core/WorkerThread.h"

namespace lb::sdl {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t bytes[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

/// Appends a chunk: its length, type and data, and the CRC of the type and data.
void AppendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    PutU32(out, uint32_t(size));
    const size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutU32(out, uint32_t(crc32(0, out.data() + from, uInt(size + 4))));
}

/// Deflates `size` bytes at `in` into `out` (holding `z.total_out` bytes so far), growing it.
bool Deflate(z_stream& z, std::vector<uint8_t>& out, const uint8_t* in, size_t size, int flush) {
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = uInt(size);
    do {
        if (out.size() - z.total_out < 4096)
            out.resize(std::max<size_t>(out.size() * 2, 64 * 1024));
        z.next_out = out.data() + z.total_out;
        z.avail_out = uInt(out.size() - z.total_out);
        if (deflate(&z, flush) == Z_STREAM_ERROR)
            return false;
    } while (z.avail_out == 0);
    return true;
}

/// One band of rows as an IDAT chunk: each row with the "none" filter (a 0 byte before it),
/// deflated at zlib's fastest level by a deflater of its own. The first band opens the zlib
/// stream; the last ends the deflate data, the others end on a byte boundary, so that the
/// bands' chunks read on as one stream.
struct Band {
    std::vector<uint8_t> chunk;
    uLong adler = 0;  // of the band's filtered rows
    size_t bytes = 0;
    bool ok = false;
};

void EncodeBand(const uint8_t* rgb, int width, int y0, int y1, bool first, bool last, Band& band) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    const size_t rowBytes = size_t(width) * 3;
    std::vector<uint8_t> out(rowBytes * size_t(y1 - y0) / 8 + 64 * 1024);
    const uint8_t none = 0;
    band.adler = adler32(0, nullptr, 0);
    bool ok = true;
    for (int y = y0; ok && y < y1; ++y) {
        const uint8_t* row = rgb + size_t(y) * rowBytes;
        band.adler = adler32(band.adler, &none, 1);
        band.adler = adler32(band.adler, row, uInt(rowBytes));
        const int flush = y + 1 < y1 ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        ok = Deflate(z, out, &none, 1, Z_NO_FLUSH) && Deflate(z, out, row, rowBytes, flush);
    }
    const size_t size = z.total_out;
    deflateEnd(&z);
    if (!ok)
        return;
    band.bytes = (rowBytes + 1) * size_t(y1 - y0);
    std::vector<uint8_t> data;
    data.reserve(size + 2);
    if (first) {
        // zlib's header: deflate with a 32 KiB window, the fastest level.
        data.push_back(0x78);
        data.push_back(0x01);
    }
    data.insert(data.end(), out.begin(), out.begin() + ptrdiff_t(size));
    AppendChunk(band.chunk, "IDAT", data.data(), data.size());
    band.ok = true;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeRgbPng(const uint8_t* rgb, int width, int height) {
    if (!rgb || width <= 0 || height <= 0)
        return std::nullopt;
    // A large picture is deflated in bands of rows on up to four threads.
    constexpr size_t kBandBytes = size_t(256) << 10;
    const size_t bytes = size_t(width) * size_t(height) * 3;
    const int bands = int(std::clamp<size_t>(
        std::min<size_t>({bytes / kBandBytes, size_t(height), std::thread::hardware_concurrency()}),
        1, 4));
    std::vector<Band> parts(static_cast<size_t>(bands));
    auto encode = [&](int i) {
        EncodeBand(rgb, width, height * i / bands, height * (i + 1) / bands, i == 0, i == bands - 1,
                   parts[size_t(i)]);
    };
    {
        std::vector<WorkerThread> helpers;
        for (int i = 1; i < bands; ++i)
            helpers.emplace_back([&encode, i] { encode(i); });
        encode(0);
    }
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, uint32_t(width));
    PutU32(header, uint32_t(height));
    // 8 bits a channel, RGB, deflate, adaptive filtering, not interlaced.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    AppendChunk(out, "IHDR", header.data(), header.size());
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : parts) {
        if (!band.ok)
            return std::nullopt;
        out.insert(out.end(), band.chunk.begin(), band.chunk.end());
        adler = adler32_combine(adler, band.adler, z_off_t(band.bytes));
    }
    // The zlib stream ends with the Adler-32 of all the filtered rows.
    std::vector<uint8_t> check;
    PutU32(check, uint32_t(adler));
    AppendChunk(out, "IDAT", check.data(), check.size());
    AppendChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace lb::sdl
