// KWMisc: encodings, formats, random helpers and file helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "corelib/ExternalTool.h"
#include "engine/device/Device.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/KilnworksSettings.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Four UTF-8 bytes but two UTF-16 units, so a test that uses it reaches the code where one
// character is a surrogate pair.
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, outside the basic plane

// Inputs of 0, 1, 2 and 3 bytes cover each padding case: "f" ends in two '=', "fo" in one, "foo"
// in none. On a system without the tool the test is skipped, not failed.
TEST(KWMiscBase64, AgreesWithTheBase64Tool) {
    if (!test::HasTool("base64"))
        GTEST_SKIP() << "no base64 tool";
    test::TempDir dir;
    for (const std::string& text : std::vector<std::string>{
             std::string(""), std::string("f"), std::string("fo"), std::string("foo"),
             std::string("{\"score\":1234,\"name\":\"\xED\x95\x9C\xEA\xB8\x80\"}"),
             "a" + kEmoji + "b", std::string(200, 'x')}) {
        // The 200-byte input encodes to 67 groups of 4, 268 characters, which the tool would break
        // into lines by default. With -w0 it writes one line and no final line break, so the
        // output can be compared as it is.
        const auto tool = test::RunTool("base64 -w0", text, dir.path());
        ASSERT_TRUE(tool.has_value());
        EXPECT_EQ(KWMisc::EncodeBase64(text), *tool) << "text: " << text;
        EXPECT_EQ(KWMisc::DecodeBase64(*tool), text);
    }
}

TEST(KWMiscBase64, DecodesPaddingAndWhiteSpace) {
    EXPECT_EQ(KWMisc::DecodeBase64(""), "");
    EXPECT_EQ(KWMisc::DecodeBase64("QQ=="), "A");
    EXPECT_EQ(KWMisc::DecodeBase64("QUI="), "AB");
    // The line break between the two groups is skipped: "QUJD" gives "ABC" and "REVG" gives "DEF".
    EXPECT_EQ(KWMisc::DecodeBase64("QUJD\r\nREVG"), "ABCDEF");
}

TEST(KWMiscBase64, RejectsWhatIsNotBase64) {
    // In order: three inputs short of a full group of four, two with too much padding, data after
    // the padding, a character outside the alphabet, a stray '=' after a full group, and a
    // non-ASCII letter.
    for (const char* bad : {"Q", "QQ", "QQ=", "Q===", "====", "QQ==QQ==", "QU*D", "QUJD=", "é"}) {
        EXPECT_THROW(KWMisc::DecodeBase64(bad), FormatError) << "input: " << bad;
    }
}

// The count of replacements follows how far a sequence is valid. E2 82 is a correct start that
// breaks off, so it counts as one bad part. A0 can never follow ED, so in ED A0 80 each byte is
// bad by itself and three U+FFFD come out.
TEST(KWMiscBase64, IllFormedUtf8BecomesReplacementCharacters) {
    // 0xFF, a truncated three-byte sequence, then "A": one U+FFFD for each bad part.
    EXPECT_EQ(KWMisc::DecodeBase64(KWMisc::EncodeBase64("\xFF\xE2\x82"
                                                        "A")),
              "\xEF\xBF\xBD\xEF\xBF\xBD"
              "A");
    // An encoded surrogate (ED A0 80) is not UTF-8 either.
    EXPECT_EQ(KWMisc::ByteToString(std::vector<uint8_t>{0xED, 0xA0, 0x80}),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(KWMisc::StringToByte("\xC3\xA9"), (std::vector<uint8_t>{0xC3, 0xA9}));
}

TEST(KWMiscHex, WritesUpperCaseAndReadsEitherCase) {
    EXPECT_EQ(KWMisc::byte2Hex(std::vector<uint8_t>{0x0A, 0xFF}), "0AFF");
    EXPECT_EQ(KWMisc::byte2Hex({}), "");
    EXPECT_EQ(KWMisc::hex2Byte("0aff"), (std::vector<uint8_t>{0x0A, 0xFF}));
    EXPECT_EQ(KWMisc::hex2Byte("0AfF10"), (std::vector<uint8_t>{0x0A, 0xFF, 0x10}));
    EXPECT_TRUE(KWMisc::hex2Byte("").empty());
    // "0" and "abc" have an odd length. The others have an even number of bytes and fail on a
    // character: no "0x" prefix is accepted, and white space is not skipped as it is in Base64.
    for (const char* bad : {"0", "0g", "abc", "0x1F", " 1", "\xC3\xA9"})
        EXPECT_THROW(KWMisc::hex2Byte(bad), FormatError) << "input: " << bad;
}

TEST(KWMiscEscapes, EscapesEveryUtf16UnitFrom128) {
    EXPECT_EQ(KWMisc::EncodeNonAsciiCharacters("\xC3\xA9"), "\\u00e9");
    // 0x7F is the last unit that stays as it is; U+0080 in the next check is the first one
    // escaped, padded with zeros to four digits.
    EXPECT_EQ(KWMisc::EncodeNonAsciiCharacters("A\x7F"), "A\x7F");
    EXPECT_EQ(KWMisc::EncodeNonAsciiCharacters("\xC2\x80"), "\\u0080");
    // 0x1F600 - 0x10000 = 0xF600. Its upper ten bits, 0x3D, give D800 + 3D = D83D, and its lower
    // ten bits, 0x200, give DC00 + 200 = DE00.
    EXPECT_EQ(KWMisc::EncodeNonAsciiCharacters(kEmoji), "\\ud83d\\ude00");  // the surrogate pair
}

TEST(KWMiscEscapes, DecodesEscapesBack) {
    EXPECT_EQ(KWMisc::DecodeEncodedNonAsciiCharacters("\\u00e9"), "\xC3\xA9");
    EXPECT_EQ(KWMisc::DecodeEncodedNonAsciiCharacters("A"), "A");
    // Decoding accepts more than the encoder writes: upper-case digits, and escapes of plain ASCII
    // such as 0041 for 'A'.
    EXPECT_EQ(KWMisc::DecodeEncodedNonAsciiCharacters("x\\u00C9y\\u0041"), "x\xC3\x89yA");
    // Both halves must be joined before the conversion to UTF-8. Converted one at a time, each
    // would be a lone surrogate and end as U+FFFD.
    EXPECT_EQ(KWMisc::DecodeEncodedNonAsciiCharacters("\\ud83d\\ude00"), kEmoji);
    // Fewer than four letters or digits: left as it is.
    EXPECT_EQ(KWMisc::DecodeEncodedNonAsciiCharacters("\\u12"), "\\u12");
    EXPECT_EQ(KWMisc::DecodeEncodedNonAsciiCharacters("\\u12-4"), "\\u12-4");
    // A doubled backslash does not protect the escape: the first backslash stays as text and the
    // second one starts the escape.
    EXPECT_EQ(KWMisc::DecodeEncodedNonAsciiCharacters("\\\\u0041"), "\\A");
    // A lone surrogate cannot be UTF-8: it becomes U+FFFD.
    EXPECT_EQ(KWMisc::DecodeEncodedNonAsciiCharacters("\\ud83d!"), "\xEF\xBF\xBD!");
    // Holds characters of one, two, three and four UTF-8 bytes, so the round trip covers each
    // length.
    const std::string mixed = "caf\xC3\xA9 " + kEmoji + " \xE4\xB8\xAD";
    EXPECT_EQ(KWMisc::DecodeEncodedNonAsciiCharacters(KWMisc::EncodeNonAsciiCharacters(mixed)),
              mixed);
}

TEST(KWMiscEscapes, FourLettersThatAreNotHexFail) {
    EXPECT_THROW(KWMisc::DecodeEncodedNonAsciiCharacters("ok \\uzzzz"), FormatError);
    EXPECT_THROW(KWMisc::DecodeEncodedNonAsciiCharacters("\\u00eg"), FormatError);
}

// 11, 12 and 13 take "th" in every hundred, so the last two digits decide before the last one:
// 1013 ends in 13 and gives "th", 1023 ends in 23 and gives "rd". A negative number gets no
// suffix.
TEST(KWMiscFormats, Ordinals) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
        {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
        {101, "101st"}, {111, "111th"}, {112, "112th"}, {121, "121st"}, {-5, "-5"}};
    for (const auto& [num, text] : cases)
        EXPECT_EQ(KWMisc::ToOrdinal(num), text);
    EXPECT_EQ(KWMisc::GetOrdinalSuffix(-5), "");
    EXPECT_EQ(KWMisc::GetOrdinalSuffix(1013), "th");
    EXPECT_EQ(KWMisc::GetOrdinalSuffix(1023), "rd");
}

// Hours are not carried into days and may outgrow two digits: 90061 = 25 * 3600 + 60 + 1, and
// 360000 is exactly 100 hours. For -5 the sign stays with the seconds.
TEST(KWMiscFormats, TimeStrings) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "00:00:00"},     {59, "00:00:59"},     {61, "00:01:01"},      {3661, "01:01:01"},
        {90061, "25:01:01"}, {359999, "99:59:59"}, {360000, "100:00:00"}, {-5, "00:00:-05"}};
    for (const auto& [ss, text] : cases)
        EXPECT_EQ(KWMisc::ToTimeString(ss), text);
}

TEST(KWMiscFormats, NumberGrouping) {
    // INT_MIN has no positive counterpart in an int, so code that first negates the number would
    // overflow on the last case.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},          {999, "999"},
        {1000, "1,000"},   {1234567, "1,234,567"},
        {-1234, "-1,234"}, {INT_MIN, "-2,147,483,648"}};
    for (const auto& [num, text] : cases)
        EXPECT_EQ(KWMisc::ToNumberString(num, ","), text);
    EXPECT_EQ(KWMisc::GroupSeparatorFor("en", "US"), ",");
    EXPECT_EQ(KWMisc::GroupSeparatorFor("de", "DE"), ".");
    EXPECT_EQ(KWMisc::GroupSeparatorFor("ko", "KR"), ",");
    // C2 A0 is the UTF-8 form of U+00A0, the no-break space.
    EXPECT_EQ(KWMisc::GroupSeparatorFor("ru", "RU"), "\xC2\xA0");
    // The language alone does not decide: Portuguese groups with a no-break space for Portugal and
    // with a dot for Brazil.
    EXPECT_EQ(KWMisc::GroupSeparatorFor("pt", "PT"), "\xC2\xA0");
    EXPECT_EQ(KWMisc::GroupSeparatorFor("pt", "BR"), ".");
}

// For the tests that need a running engine: those that set the device locale or the settings,
// restart the engine, or shuffle under it. The plain tests call KWMisc without this fixture.
class KWMiscEngineTest : public test::EngineTest {};

// The overload without a separator takes it from the device locale at each call, so a change of
// locale shows in the next string.
TEST_F(KWMiscEngineTest, NumberStringFollowsTheDeviceLocale) {
    ASSERT_TRUE(m_engine->device().SetLocale("en_US"));
    EXPECT_EQ(KWMisc::ToNumberString(1234567), "1,234,567");
    ASSERT_TRUE(m_engine->device().SetLocale("de_DE"));
    EXPECT_EQ(KWMisc::ToNumberString(1234567), "1.234.567");
}

// The limit is ASCII, not the Latin alphabet: 0x7F still passes, but an accented Latin letter does
// not.
TEST(KWMiscText, IsLatinString) {
    EXPECT_TRUE(KWMisc::IsLatinString(""));
    EXPECT_TRUE(KWMisc::IsLatinString("Hello, world! ~\x7F"));
    EXPECT_FALSE(KWMisc::IsLatinString("caf\xC3\xA9"));
    EXPECT_FALSE(KWMisc::IsLatinString("a" + kEmoji));
}

TEST(KWMiscRange, BetweenInt) {
    struct Case {
        int target, min, max;
        bool incMin, incMax, expected;
    };
    // The two flags matter only when the target equals a bound: 7 lies inside 5..10 with both off,
    // while 5 needs incMin. The INT_MAX and INT_MIN rows would go wrong if a bound were widened by
    // one instead of compared.
    const std::vector<Case> cases = {
        {5, 5, 10, false, true, false},          {10, 5, 10, true, true, true},
        {5, 5, 10, true, false, true},           {10, 5, 10, true, false, false},
        {7, 5, 10, false, false, true},          {4, 5, 10, true, true, false},
        {INT_MAX, 0, INT_MAX, true, true, true}, {INT_MIN, INT_MIN, 0, false, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(KWMisc::BetweenInt(c.target, c.min, c.max, c.incMin, c.incMax), c.expected)
            << c.target << " in " << c.min << ".." << c.max;
}

TEST(KWMiscRandom, RandomRangeStaysInItsBounds) {
    // The upper bound is exclusive, so 3..4 can give only 3. Equal bounds are the exception and
    // give that bound instead of an error; reversed bounds throw.
    EXPECT_EQ(KWMisc::RandomRange(3, 3), 3);
    EXPECT_EQ(KWMisc::RandomRange(3, 4), 3);
    EXPECT_THROW(KWMisc::RandomRange(4, 3), ArgumentError);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int v = KWMisc::RandomRange(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The range holds -2, -1, 0, 1 and 2. With even draws, the chance that 400 of them miss a
    // given value is 0.8^400, about 10^-39.
    EXPECT_EQ(seen.size(), 5u);
    // The width of this range, 2^32 - 1, does not fit an int. Only the upper bound needs a check,
    // as no int is below INT_MIN.
    const int wide = KWMisc::RandomRange(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(KWMiscRandom, SafeRandomIsBelowAMillion) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int v = KWMisc::SafeRandom();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1000000);
        seen.insert(v);
    }
    // Among 200 even draws from a million values about 0.02 equal pairs are expected, so the limit
    // of 150 leaves ample room for chance.
    EXPECT_GT(seen.size(), 150u);  // fresh generators, not one repeated seed
}

TEST_F(KWMiscEngineTest, SeededEngineReplaysTheStandardGenerator) {
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(KWMisc::SafeRandom());
    // The draws after the restart must repeat the first five in the same order, so under this
    // fixture the values depend on a state that each engine start sets anew.
    Restart();
    std::vector<int> second;
    for (int i = 0; i < 5; ++i)
        second.push_back(KWMisc::SafeRandom());
    EXPECT_EQ(first, second);
}

// The numbers 0 to n - 1 in order. n must not be negative: the cast to size_t would turn it into a
// huge length.
std::vector<int> Iota(int n) {
    std::vector<int> v(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = i;
    return v;
}

// Sorts its own copy, so the caller's order survives for later checks. Equality with the sorted
// numbers rules out lost, repeated and foreign items at once.
bool IsPermutationOfIota(std::vector<int> v, int n) {
    std::sort(v.begin(), v.end());
    return v == Iota(n);
}

TEST(KWMiscShuffle, ShuffleKeepsTheItems) {
    std::vector<int> v = Iota(50);
    KWMisc::Shuffle(v);
    EXPECT_TRUE(IsPermutationOfIota(v, 50));
    // A fair shuffle can return the starting order, but only once in 50! tries.
    EXPECT_NE(v, Iota(50));
    std::vector<int> empty, one{7};
    KWMisc::Shuffle(empty);
    KWMisc::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    int array[4] = {1, 2, 3, 4};
    KWMisc::Shuffle(array);
    EXPECT_EQ(array[0] + array[1] + array[2] + array[3], 10);
}

TEST(KWMiscShuffle, ShuffleListObjectShufflesInPlace) {
    std::vector<int> v = Iota(30);
    // The result is a reference to the argument itself, not to a copy, so the addresses must
    // match.
    EXPECT_EQ(&KWMisc::ShuffleListObject(v), &v);
    EXPECT_TRUE(IsPermutationOfIota(v, 30));
    EXPECT_NE(v, Iota(30));
    std::vector<int> empty;
    EXPECT_TRUE(KWMisc::ShuffleListObject(empty).empty());
}

TEST_F(KWMiscEngineTest, ShuffleListMakesANewListAndLeavesTheInput) {
    const std::vector<int> input = Iota(20);
    const std::vector<int> out = KWMisc::ShuffleList(input);
    EXPECT_EQ(input, Iota(20));
    EXPECT_TRUE(IsPermutationOfIota(out, 20));
    EXPECT_NE(out, input);
    EXPECT_TRUE(KWMisc::ShuffleList(std::vector<int>{}).empty());
    // Equal items would never fill a list that skips equal items; every position counts once.
    std::vector<std::string> twice = KWMisc::ShuffleList(std::vector<std::string>{"a", "a", "b"});
    std::sort(twice.begin(), twice.end());
    EXPECT_EQ(twice, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(KWMiscEngineTest, FacebookPictureURLUsesTheConfiguredBase) {
    // With no base configured the result is empty, not a URL without a host.
    EXPECT_EQ(KWMisc::GetFacebookPictureURL("123", FBPictureType::Large), "");
    KilnworksSettings::SetFacebookPictureBaseURL("https://pictures.example/");
    EXPECT_EQ(KWMisc::GetFacebookPictureURL("123", FBPictureType::Large),
              "https://pictures.example/123/picture?type=Large");
    // This id is beyond 32 bits, so it would be cut if it passed through an int.
    EXPECT_EQ(KWMisc::GetFacebookPictureURL(int64_t(10000123456789), FBPictureType::Square),
              "https://pictures.example/10000123456789/picture?type=Square");
    EXPECT_EQ(KWMisc::GetFacebookPictureURL(int64_t(5), FBPictureType::Normal),
              "https://pictures.example/5/picture?type=Normal");
    // An id cannot reach another path or add a query.
    EXPECT_EQ(KWMisc::GetFacebookPictureURL("../me?x=1", FBPictureType::Normal),
              "https://pictures.example/%2E%2E%2Fme%3Fx%3D1/picture?type=Normal");
}

TEST(KWMiscFiles, SizeAndRemoval) {
    test::TempDir dir;
    const auto file = dir.path() / "a.bin";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before its size is read.
    std::ofstream(file, std::ios::binary) << std::string(1234, 'z');
    EXPECT_EQ(KWMisc::GetFileSize(file), 1234);
    // A missing file reports 0, the same as an empty one, so the size cannot tell whether a file
    // exists.
    EXPECT_EQ(KWMisc::GetFileSize(dir.path() / "missing"), 0);
    EXPECT_EQ(KWMisc::GetFileSize(dir.path()), 0);  // a folder is no file

    KWMisc::RemoveFile(dir.path() / "missing");
    KWMisc::RemoveFile(dir.path());  // a folder is not removed as a file
    EXPECT_TRUE(std::filesystem::exists(dir.path()));
    KWMisc::RemoveFile(file);
    EXPECT_FALSE(std::filesystem::exists(file));

    // The tree has nested folders and a file at the bottom, so a removal that handles only empty
    // folders would not pass.
    const auto tree = dir.path() / "tree";
    std::filesystem::create_directories(tree / "x" / "y");
    std::ofstream(tree / "x" / "y" / "f") << "1";
    // A missing folder is no error, so callers need not check for it first.
    KWMisc::RemoveDirecotry(dir.path() / "missing");
    KWMisc::RemoveDirecotry(tree);
    EXPECT_FALSE(std::filesystem::exists(tree));
}

}  // namespace
}  // namespace lb
