// The UTF-8 codec: well-formed text round-trips, and each ill-formed part decodes as one U+FFFD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"

namespace lb {
namespace {

std::vector<char32_t> DecodeAll(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < s.size();)
        out.push_back(DecodeUtf8(s, pos));
    return out;
}

TEST(Utf8, WellFormedTextRoundTrips) {
    const std::vector<char32_t> cps = {U'A',  U'é',  U'가',  U'😀',    0x7F,    0x80,
                                       0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF};
    std::string text;
    for (char32_t cp : cps)
        AppendUtf8(text, cp);
    EXPECT_EQ(DecodeAll(text), cps);
}

TEST(Utf8, IllFormedPartsBecomeOneReplacementEach) {
    constexpr char32_t R = kReplacementCharacter;
    struct Case {
        const char* bytes;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"\xFF"
         "A",
         {R, U'A'}},  // never a lead byte
        {"\xE2\x82"
         "A",
         {R, U'A'}},                         // truncated three-byte sequence
        {"\xE2\x82", {R}},                   // truncated at the end
        {"\x80\x80", {R, R}},                // lone continuation bytes
        {"\xC0\xAF", {R, R}},                // overlong lead
        {"\xE0\x80\xAF", {R, R, R}},         // overlong three-byte form
        {"\xED\xA0\x80", {R, R, R}},         // encoded surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // above U+10FFFF
        {"\xF0\x9F\x98"
         "\xC3\xA9",
         {R, U'é'}},  // broken emoji, then a good letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAll(c.bytes), c.expected) << "input: " << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace lb
