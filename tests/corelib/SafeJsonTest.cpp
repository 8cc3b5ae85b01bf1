// SafeJson: bounded parsing and dumping that never throws.
#include <gtest/gtest.h>

#include <string>

#include "game/corelib/SafeJson.h"

namespace lb {
namespace {

// Nested(2) is "[[]]": the depth counts the arrays open at the innermost point.
std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// The limit lies between 64 and 65 levels. The huge inputs would risk exhausting the stack in a
// parser that recursed without a bound; the second is also never closed.
TEST(SafeJson, DeepNestingIsRefusedWithoutCrashing) {
    EXPECT_FALSE(ParseJsonSafe(Nested(100000)).has_value());
    EXPECT_FALSE(ParseJsonSafe(std::string(100000, '{')).has_value());
    EXPECT_TRUE(ParseJsonSafe(Nested(64)).has_value());
    EXPECT_FALSE(ParseJsonSafe(Nested(65)).has_value());
    const auto ok = ParseJsonSafe(Nested(64));
    EXPECT_EQ(DumpJsonSafe(*ok), Nested(64));
}

TEST(SafeJson, SizeCapAndMalformedText) {
    // The cap counts every byte, blanks too: five bytes pass a cap of 5, while a trailing space
    // makes six and is refused although the JSON is valid.
    EXPECT_TRUE(ParseJsonSafe("[1,2]", 5).has_value());
    EXPECT_FALSE(ParseJsonSafe("[1,2] ", 5).has_value());
    for (const char* bad : {"", "{", "[1,]", "{\"a\":}", "nul", "\"\xFF\"", "1 2"})
        EXPECT_FALSE(ParseJsonSafe(bad).has_value()) << bad;
}

TEST(SafeJson, TextAfterTheValueIsAnErrorANulIncluded) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after a NUL; a plain literal would be cut there and look valid.
    // A raw NUL inside a string is refused too, while the escaped form below is accepted.
    for (const std::string& bad : {"{\"a\":1}\0 junk {{{"s, "{\"a\":1}\0"s, "[1]\0[2]"s, "\0{}"s,
                                   "{\"a\":\"b\0c\"}"s, "{} x"s})
        EXPECT_FALSE(ParseJsonSafe(bad).has_value()) << bad.size() << " bytes";
    EXPECT_TRUE(ParseJsonSafe("{\"a\":\"b\\u0000c\"} \n").has_value());
}

TEST(SafeJson, DumpReplacesInvalidUtf8) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    nlohmann::json value = {{"name", std::string("a\xFF"
                                                 "b")}};
    EXPECT_EQ(DumpJsonSafe(value),
              "{\"name\":\"a\xEF\xBF\xBD"
              "b\"}");
}

TEST(SafeJson, CheckedMemberReads) {
    // A float counts as an int only when it is whole, so 2.0 reads as 2 and 2.5 as nothing.
    // 3000000000 exceeds the 32-bit maximum of 2147483647 and is refused, not wrapped.
    const auto j = ParseJsonSafe(
        R"({"i":5,"big":3000000000,"neg":-7,"f":2.0,"g":2.5,"s":"x","b":true,"n":null})");
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(JsonInt(*j, "i"), 5);
    EXPECT_EQ(JsonInt(*j, "neg"), -7);
    EXPECT_EQ(JsonInt(*j, "f"), 2);
    EXPECT_FALSE(JsonInt(*j, "g").has_value());
    EXPECT_FALSE(JsonInt(*j, "big").has_value());
    EXPECT_FALSE(JsonInt(*j, "s").has_value());
    EXPECT_FALSE(JsonInt(*j, "missing").has_value());
    EXPECT_EQ(JsonBool(*j, "b"), true);
    EXPECT_FALSE(JsonBool(*j, "n").has_value());
    EXPECT_EQ(JsonString(*j, "s"), "x");
    EXPECT_EQ(JsonMember(nlohmann::json(3), "i"), nullptr);
}

}  // namespace
}  // namespace lb
