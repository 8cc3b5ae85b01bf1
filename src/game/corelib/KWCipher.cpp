/*
 * Turns text into AES hex or XOR-scrambled base64 and back, reading the keys from
 * KilnworksSettings on each call and keeping no state between calls. The AES pair passes text
 * through AesCbc and the KWMisc hex helpers, and the XOR pair wraps Xor in base64. Failures inside
 * the AES step are logged and rethrown as an ArgumentError.
 */
#include "game/corelib/KWCipher.h"

#include <openssl/crypto.h>

#include <exception>
#include <span>
#include <vector>

#include "engine/log/Log.h"
#include "game/corelib/AesCbc.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/KilnworksSettings.h"
#include "game/corelib/Utf16.h"

namespace lb {

namespace {

// A copy of a secret that is wiped when it goes.
struct Secret {
    std::string value;
    ~Secret() { OPENSSL_cleanse(value.data(), value.size()); }
};

void Wipe(std::vector<uint8_t>& bytes) {
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string KWCipher::EncryptAES(std::string_view text) {
    const Secret key{KilnworksSettings::RijndaelKey()}, iv{KilnworksSettings::RijndaelIV()};
    // Built outside the try block, so an exception from setting up the key or IV reaches the
    // caller unchanged instead of becoming the ArgumentError about the text.
    AesCbc cipher(key.value, iv.value, AesCbc::Direction::Encrypt);
    try {
        return KWMisc::byte2Hex(cipher.Final(Bytes(text)));
    } catch (const std::exception& e) {
        Log::Error(std::string("KWCipher.EncryptAES: ") + e.what());
        throw ArgumentError("text is not a valid string!(Encrypt)", "text");
    }
}

std::string KWCipher::DecryptAES(std::string_view text) {
    if (text.empty())
        throw ArgumentError("text is not null.", "text");
    const Secret key{KilnworksSettings::RijndaelKey()}, iv{KilnworksSettings::RijndaelIV()};
    AesCbc cipher(key.value, iv.value, AesCbc::Direction::Decrypt);
    try {
        std::vector<uint8_t> plain = cipher.Final(KWMisc::hex2Byte(text));
        std::string result = KWMisc::ByteToString(plain);
        // The result is a separate string by now, so the raw plaintext buffer is wiped before it
        // is freed.
        Wipe(plain);
        return result;
    } catch (const std::exception& e) {
        Log::Error(std::string("KWCipher.DecryptAES: ") + e.what());
        throw ArgumentError("text is not a valid string!(Decrypt)", "text");
    }
}

std::string KWCipher::Xor(std::string_view source) {
    const std::u16string key = utf::Utf8ToUtf16(KilnworksSettings::XorKey());
    // An empty key would make the modulo below divide by zero.
    if (key.empty())
        throw CipherSetupError("the XOR key is empty");
    std::u16string units = utf::Utf8ToUtf16(source);
    // The key repeats: with a 3-unit key, unit 4 is XORed with key[1]. Since u ^ k ^ k is u, both
    // directions can share this step.
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(units[i] ^ key[i % key.size()]);
    return utf::Utf16ToUtf8(units);
}

std::string KWCipher::EncryptXOR(std::string_view text) {
    return KWMisc::EncodeBase64(Xor(text));
}

std::string KWCipher::DecryptXOR(std::string_view text) {
    return Xor(KWMisc::DecodeBase64(text));
}

std::string KWCipher::EncryptParam(std::string_view text) {
    return KWMisc::EncodeBase64(text);
}

}  // namespace lb
