// KWCipher: AES text against the NIST vectors, its exact errors, and the XOR scrambling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/corelib/AesCbc.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/KWCipher.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/KilnworksSettings.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

std::string FromHex(const std::string& hex) {
    const auto bytes = KWMisc::hex2Byte(hex);
    return std::string(bytes.begin(), bytes.end());
}

// NIST SP 800-38A, F.2.1, F.2.3 and F.2.5: CBC-AES128, -192 and -256 with one IV and one text.
const std::string kIV = "000102030405060708090a0b0c0d0e0f";
const std::string kPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
struct NistCase {
    const char* name;
    std::string key, cipher;
};
const std::vector<NistCase> kNist = {
    {"AES128", "2b7e151628aed2a6abf7158809cf4f3c",
     "7649ABAC8119B246CEE98E9B12E9197D5086CB9B507219EE95DB113A917678B2"
     "73BED6B8E3C1743B7116E69E222295163FF1CAA1681FAC09120ECA307586E1A7"},
    {"AES192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "4F021DB243BC633D7178183A9FA071E8B4D9ADA9AD7DEDF4E5E738763F69145A"
     "571B242012FB7AE07FA9BAAC3DF102E008B0E27988598881D920A9E64F5615CD"},
    {"AES256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "F58C4C04D6E5F1BA779EABFB5F7BFBD69CFC4E967EDB808D679F777BC6702C7D"
     "39F23369A9D9BACFA530E26304231461B2EB05E2C39BE9FCDA6C19078C6A9D1B"},
};

class KWCipherTest : public test::EngineTest {
protected:
    void UseKeys(const std::string& key, const std::string& iv) {
        KilnworksSettings::SetRijndaelKey(key);
        KilnworksSettings::SetRijndaelIV(iv);
    }
};

TEST_F(KWCipherTest, NistVectorsThroughEncryptAndDecrypt) {
    for (const NistCase& c : kNist) {
        SCOPED_TRACE(c.name);
        UseKeys(FromHex(c.key), FromHex(kIV));
        const std::string hex = KWCipher::EncryptAES(FromHex(kPlain));
        // Four blocks of the vector, then one block of PKCS#7 padding.
        ASSERT_EQ(hex.size(), 160u);
        EXPECT_EQ(hex.substr(0, 128), c.cipher);
        // The text comes back as UTF-8: the vector's bytes that are not UTF-8 become U+FFFD.
        EXPECT_EQ(KWCipher::DecryptAES(hex), KWMisc::ByteToString(KWMisc::hex2Byte(kPlain)));

        // Byte for byte through the cipher object, padding block included.
        AesCbc decrypt(FromHex(c.key), FromHex(kIV), AesCbc::Direction::Decrypt);
        EXPECT_EQ(KWMisc::byte2Hex(decrypt.Final(KWMisc::hex2Byte(hex))),
                  KWMisc::byte2Hex(KWMisc::hex2Byte(kPlain)));
    }
}

TEST_F(KWCipherTest, TextRoundTripsAndEmptyTextIsOnePaddingBlock) {
    UseKeys("0123456789abcdef", "fedcba9876543210");
    const std::string empty = KWCipher::EncryptAES("");
    EXPECT_EQ(empty.size(), 32u);
    EXPECT_EQ(KWCipher::DecryptAES(empty), "");
    EXPECT_EQ(KWCipher::DecryptAES(KWMisc::byte2Hex(KWMisc::hex2Byte(empty))), "");
    const std::string text = "{\"n\":\"\xED\x95\x9C \xF0\x9F\x98\x80\"}";
    const std::string hex = KWCipher::EncryptAES(text);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(KWCipher::DecryptAES(hex), text);
    // Lower-case hex is read as well.
    std::string lower = hex;
    for (char& ch : lower)
        ch = char(std::tolower(uint8_t(ch)));
    EXPECT_EQ(KWCipher::DecryptAES(lower), text);
}

void ExpectArgumentError(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "expected ArgumentError \"" << message << "\", got no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), message);
        EXPECT_EQ(e.paramName(), "text");
    }
}

TEST_F(KWCipherTest, DecryptErrorsCarryTheirExactMessages) {
    const std::string key = "0123456789abcdef";
    UseKeys(key, "fedcba9876543210");
    ExpectArgumentError([] { KWCipher::DecryptAES(""); }, "text is not null.");
    const std::string valid = KWCipher::EncryptAES("hello");
    const std::vector<std::string> bad = {
        "ABC",                   // odd length
        "ZZ" + valid.substr(2),  // not hex
        valid.substr(0, 30),     // not a whole block
        std::string(32, '0'),    // a block whose padding is wrong
    };
    for (const std::string& text : bad) {
        m_engine->log().ClearEntries();
        ExpectArgumentError([&] { KWCipher::DecryptAES(text); },
                            "text is not a valid string!(Decrypt)");
        EXPECT_FALSE(m_engine->log().Entries().empty()) << "the cause is logged for " << text;
    }
    // Wrong key: the padding check fails (or, rarely, garbage decodes; never the old text).
    KilnworksSettings::SetRijndaelKey("another key 16 b");
    try {
        EXPECT_NE(KWCipher::DecryptAES(valid), "hello");
    } catch (const ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "text is not a valid string!(Decrypt)");
    }
    for (const LogEntry& entry : m_engine->log().Entries())
        EXPECT_EQ(entry.text.find(key), std::string::npos) << "a key reached the log";
}

TEST_F(KWCipherTest, KeysOfBadLengthsFailWhileTheCipherIsMade) {
    // No asset: the empty settings object stands in, and the ciphers fail.
    EXPECT_THROW(KWCipher::EncryptAES("x"), CipherSetupError);
    EXPECT_THROW(KWCipher::DecryptAES("00"), CipherSetupError);
    EXPECT_THROW(KWCipher::Xor("x"), CipherSetupError);
    UseKeys("fifteen bytes!!", "fedcba9876543210");
    EXPECT_THROW(KWCipher::EncryptAES("x"), CipherSetupError);
    UseKeys("0123456789abcdef", "short iv");
    EXPECT_THROW(KWCipher::EncryptAES("x"), CipherSetupError);
    // The key's UTF-8 bytes count: 8 two-byte letters make an AES-128 key.
    UseKeys("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "fedcba9876543210");
    EXPECT_EQ(KWCipher::DecryptAES(KWCipher::EncryptAES("ok")), "ok");
}

TEST_F(KWCipherTest, XorWithItselfGivesNulsAndUndoesItself) {
    const std::string text = "key-\xC3\xA9-\xF0\x9F\x98\x80";
    KilnworksSettings::SetXorKey(text);
    const std::string zeros = KWCipher::Xor(text);
    // One NUL per UTF-16 unit: 4 + 1 + 1 + 2.
    EXPECT_EQ(zeros, std::string(8, '\0'));

    KilnworksSettings::SetXorKey("K3y");
    for (const std::string& t :
         std::vector<std::string>{std::string(""), std::string("plain ascii text"),
                                  std::string("caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80")}) {
        EXPECT_EQ(KWCipher::Xor(KWCipher::Xor(t)), t);
        EXPECT_EQ(KWCipher::DecryptXOR(KWCipher::EncryptXOR(t)), t);
    }
    // Unit by unit: 'a' ^ 'K' = 0x2A ('*'), 'b' ^ '3' = 0x51 ('Q'), 'c' ^ 'y' = 0x1A, 'd' ^ 'K'.
    EXPECT_EQ(KWCipher::Xor("abcd"), std::string("*Q\x1A/"));
    EXPECT_EQ(KWCipher::EncryptXOR("abcd"), KWMisc::EncodeBase64("*Q\x1A/"));
    EXPECT_THROW(KWCipher::DecryptXOR("not base64!"), FormatError);
}

TEST_F(KWCipherTest, EncryptParamIsPlainBase64) {
    EXPECT_EQ(KWCipher::EncryptParam("a=b&c"), "YT1iJmM=");
}

}  // namespace
}  // namespace lb
