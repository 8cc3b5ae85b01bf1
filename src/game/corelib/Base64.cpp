/*
 * Converts bytes to base64 text and back. Both directions work on 24-bit groups, three bytes
 * against four characters of six bits each. Encode looks characters up in kAlphabet, while Decode
 * uses kTable, the inverse built from it at compile time. Negative table entries mark padding,
 * white space and illegal characters, so they cannot be mistaken for the values 0 to 63.
 */
#include "game/corelib/Base64.h"

#include <array>

#include "game/corelib/CorelibErrors.h"

namespace lb::base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int8_t kPad = -2, kSpace = -3, kBad = -1;

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t)
        v = kBad;
    for (int i = 0; i < 64; ++i)
        t[uint8_t(kAlphabet[i])] = int8_t(i);
    t['='] = kPad;
    for (char c : {' ', '\t', '\r', '\n'})
        t[uint8_t(c)] = kSpace;
    return t;
}

constexpr std::array<int8_t, 256> kTable = MakeTable();

}  // namespace

std::string Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. The single byte 0x4D becomes 0x4D0000, whose top two
        // sextets are 19 and 16, giving "TQ==".
        const uint32_t v = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<uint8_t> Decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;  // bits of the current group of four
    int count = 0;       // alphabet characters in the current group
    int pads = 0;        // "=" seen; only white space and more "=" may follow
    for (char ch : text) {
        // Where char is signed, the cast keeps bytes above 127 from becoming negative indexes.
        const int8_t v = kTable[uint8_t(ch)];
        if (v == kSpace)
            continue;
        if (v == kBad)
            throw FormatError("base64 text holds a character outside the alphabet");
        if (v == kPad) {
            // Padding completes a group that has two or three characters.
            if (count + pads < 2)
                throw FormatError("base64 text is not correctly padded");
            // Catches surplus padding: the third "=" of "TQ===" makes 3 + 2 = 5.
            if (++pads + count > 4)
                throw FormatError("base64 text is not correctly padded");
            continue;
        }
        if (pads > 0)
            throw FormatError("base64 text continues after its padding");
        group = group << 6 | uint32_t(v);
        if (++count == 4) {
            out.push_back(uint8_t(group >> 16));
            out.push_back(uint8_t(group >> 8));
            out.push_back(uint8_t(group));
            group = 0, count = 0;
        }
    }
    if (pads > 0) {
        // Catches padding that stops short: "TQ=" ends with 2 + 1 = 3.
        if (count + pads != 4)
            throw FormatError("base64 text is not correctly padded");
        // Two characters carry 12 bits, of which the low 4 are filler: "TQ==" leaves 19 * 64 + 16
        // = 1232, and 1232 >> 4 is 77, or 0x4D. Three characters carry 18 bits with 2 of filler.
        if (count == 2) {
            out.push_back(uint8_t(group >> 4));
        } else {
            out.push_back(uint8_t(group >> 10));
            out.push_back(uint8_t(group >> 2));
        }
    } else if (count != 0) {
        throw FormatError("base64 text is not a whole number of groups of four");
    }
    return out;
}

}  // namespace lb::base64
