#pragma once
// HostilePictures: the picture files that once hung the decoder or slipped past its size
// limit, written here byte by byte (scripts/fuzz-seeds.py writes the same for the fuzzers).

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PictureCheck.h"

namespace lb::test {

/// Writes a big-endian 32-bit value at `at`.
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

inline void Append32(std::vector<uint8_t>& b, uint32_t v) {
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, v);
}

/// Sets the checksum of the PNG chunk starting at `at` from its type and data.
inline void FixChunkCrc(std::vector<uint8_t>& b, size_t at) {
    const uint32_t length =
        uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
    Put32(b, at + 8 + length, PngCrc(std::span(b).subspan(at + 4, 4 + length)));
}

/// Appends a PNG chunk with its length and checksum.
inline void AppendChunk(std::vector<uint8_t>& b, const char* type, std::vector<uint8_t> data) {
    const size_t at = b.size();
    Append32(b, uint32_t(data.size()));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    Append32(b, 0);
    FixChunkCrc(b, at);
}

/// A PNG signature and IHDR chunk: `w` x `h`, 8 bits, colour type 6 (RGBA).
inline std::vector<uint8_t> PngStart(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr(13, 0);
    Put32(ihdr, 0, w);
    Put32(ihdr, 4, h);
    ihdr[8] = 8;
    ihdr[9] = 6;
    AppendChunk(b, "IHDR", ihdr);
    return b;
}

inline std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

/// Each input with a name: PNG files whose reading ran past their end (an ancillary chunk
/// claiming about 2 GiB, a cut valid file, the 66-byte example with two tRNS chunks and no
/// end), and a JPEG frame header followed by an SVG text asking for 20000 x 20000 pixels.
inline std::vector<std::pair<std::string, std::vector<uint8_t>>> HostilePictures() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    for (const char* type : {"bKGD", "cHRM", "gAMA", "pHYs", "sRGB", "tEXt", "tIME", "zTXt"}) {
        std::vector<uint8_t> b = PngStart(32, 32);
        Append32(b, 0x7FFFFFF0u);
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), 16, 0x41);
        out.emplace_back(std::string("huge_") + type + "_chunk", b);
    }
    std::vector<uint8_t> cut = PngStart(32, 32);
    Append32(cut, 4096);
    for (const char c : std::string("IDAT"))
        cut.push_back(uint8_t(c));
    out.emplace_back("cut-after-41-bytes", cut);
    out.emplace_back("two-tRNS-66-bytes",
                     FromHex("89504e470d0a1a0a0000000d49484452000000200000002010000000000681f96b"
                             "0000000674524e53000701ff00ff37581b7d0000000674524e53bf07000052a162"));
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\">"
        "<rect width=\"20000\" height=\"20000\" fill=\"#c83c5a\"/>"
        "<circle cx=\"10000\" cy=\"10000\" r=\"9000\" fill=\"#fff\"/></svg>\n";
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11,
                                 0x08, 0x01, 0x01, 0x01, 0x01, 0x03};
    jpeg.insert(jpeg.end(), svg.begin(), svg.end());
    out.emplace_back("jpeg-header-svg", jpeg);
    return out;
}

}  // namespace lb::test
