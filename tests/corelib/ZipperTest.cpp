// Zipper: the zipped-text layout, checked against the bzip2 tool, and malformed input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/ExternalTool.h"
#include "game/corelib/Base64.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/Zipper.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Takes off the base64 layer only. What remains is four length bytes followed by the bzip2 stream.
std::vector<uint8_t> Raw(const std::string& zipped) {
    return base64::Decode(zipped);
}

// Joins any stated length to any stream, so a test can make the two disagree. The length goes low
// byte first: 258 becomes 02 01 00 00, and -1 becomes four FF bytes.
std::string Zipped(int32_t length, const std::vector<uint8_t>& stream) {
    const auto n = uint32_t(length);
    std::vector<uint8_t> bytes = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return base64::Encode(bytes);
}

// The text must decode to at least four bytes, or the start of the range would lie past its end.
std::vector<uint8_t> StreamOf(const std::string& zipped) {
    const auto raw = Raw(zipped);
    return std::vector<uint8_t>(raw.begin() + 4, raw.end());
}

TEST(Zipper, EmptyTextIsALengthAndAnEmptyStream) {
    const std::string zipped = Zipper::ZipString("");
    const auto raw = Raw(zipped);
    // Stops the test here if the data is short, because the lines below read up to byte 8.
    ASSERT_GE(raw.size(), 4u + 14u);
    EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.begin() + 4),
              (std::vector<uint8_t>{0, 0, 0, 0}));
    // "BZh9" and the end-of-stream marker, nothing between.
    EXPECT_EQ(std::string(raw.begin() + 4, raw.begin() + 8), "BZh9");
    // The 14 bytes of an empty stream are the 4-byte header, the 6-byte end marker and a 4-byte
    // checksum.
    EXPECT_EQ(raw.size(), 4u + 14u);
    EXPECT_EQ(Zipper::UnzipString(zipped), "");
}

TEST(Zipper, TheBzip2ToolReadsTheStream) {
    if (!test::HasTool("bzip2"))
        GTEST_SKIP() << "no bzip2 tool";
    test::TempDir dir;
    std::string big;
    // The row numbers look scattered (0, 919, 838, ...) but are the same on each run, and the
    // largest product, 4999 * 7919, still fits an int.
    for (int i = 0; i < 5000; ++i)
        big += "row " + std::to_string(i * 7919 % 1000) + ";";
    for (const std::string& text : {std::string("hello, zipped world"), big, std::string()}) {
        const std::string zipped = Zipper::ZipString(text);
        const auto raw = Raw(zipped);
        // The top byte is widened to unsigned before the shift, since as an int a value of 128 or
        // more would reach the sign bit.
        const uint32_t n = raw[0] | raw[1] << 8 | raw[2] << 16 | uint32_t(raw[3]) << 24;
        EXPECT_EQ(n, text.size());
        const auto stream = StreamOf(zipped);
        const auto out =
            test::RunTool("bzip2 -dc", std::string(stream.begin(), stream.end()), dir.path());
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(*out, text);
        EXPECT_EQ(Zipper::UnzipString(zipped), text);
    }
    // And what the tool writes, unzipped here.
    const auto tool = test::RunTool("bzip2 -9c", big, dir.path());
    ASSERT_TRUE(tool.has_value());
    // The tool writes a bare stream, so the length prefix and the base64 layer are added here.
    EXPECT_EQ(Zipper::UnzipString(
                  Zipped(int32_t(big.size()), std::vector<uint8_t>(tool->begin(), tool->end()))),
              big);
}

TEST(Zipper, NonAsciiBecomesQuestionMarksAndOutsideTheBasicPlaneFails) {
    // The accented letter takes two bytes and the Chinese one three, yet each gives a single "?":
    // ZipString replaces characters, not bytes.
    EXPECT_EQ(Zipper::UnzipString(Zipper::ZipString("caf\xC3\xA9 \xE4\xB8\xAD!")), "caf? ?!");
    try {
        // These four bytes encode U+1F600, which is above U+FFFF.
        Zipper::ZipString("a\xF0\x9F\x98\x80");
        ADD_FAILURE() << "expected ArgumentError, got none";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.paramName(), "sBuffer");
    }
}

TEST(Zipper, ReadsExactlyTheStatedLength) {
    const auto stream = StreamOf(Zipper::ZipString("abcdef"));
    // The stream holds six characters but the prefix says 3, so reading ends after "abc". A prefix
    // of 7 is an error, as the malformed cases show.
    EXPECT_EQ(Zipper::UnzipString(Zipped(3, stream)), "abc");
    // Bytes of 128 or more read back as "?".
    test::TempDir dir;
    if (test::HasTool("bzip2")) {
        // The tool compresses the raw bytes, so C3 and A9 are read back one by one and give two
        // marks, with a stated length of 4.
        const auto high = test::RunTool("bzip2 -9c", "a\xC3\xA9z", dir.path());
        ASSERT_TRUE(high.has_value());
        EXPECT_EQ(Zipper::UnzipString(Zipped(4, std::vector<uint8_t>(high->begin(), high->end()))),
                  "a??z");
    }
}

TEST(Zipper, MalformedInputFailsWithAFormatError) {
    const auto stream = StreamOf(Zipper::ZipString("abcdef"));
    std::vector<uint8_t> damaged = stream;
    // XOR with a nonzero value changes the byte whatever it was, so the stream is sure to differ.
    damaged[damaged.size() / 2] ^= 0x55;
    std::vector<uint8_t> badMagic = stream;
    badMagic[0] = 'X';
    // Where the stream is the faulty part, the stated length is the correct 6, so the length
    // cannot be what causes the failure.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not base64", "%%%%"},
        {"no length", base64::Encode(std::vector<uint8_t>{1, 0})},
        {"negative length", Zipped(-1, stream)},
        {"length above the limit", Zipped(Zipper::kMaxUnzippedLength + 1, stream)},
        {"longer than the stream", Zipped(7, stream)},
        {"no stream", Zipped(6, {})},
        {"truncated stream", Zipped(6, std::vector<uint8_t>(stream.begin(), stream.begin() + 20))},
        {"damaged stream", Zipped(6, damaged)},
        {"not bzip2", Zipped(6, badMagic)},
    };
    for (const auto& [name, text] : cases)
        EXPECT_THROW(Zipper::UnzipString(text), FormatError) << name;
}

}  // namespace
}  // namespace lb
