#pragma once
// KWCipher: AES text, XOR scrambling and the parameter encoding, keyed by KilnworksSettings.

#include <string>
#include <string_view>

namespace lb {

/// Ciphers over UTF-8 text with the keys of the settings asset. The keys are never logged.
class KWCipher {
public:
    KWCipher() = delete;

    /// Upper-case hex of the AES-CBC (PKCS#7) ciphertext of the text's bytes; "" gives one
    /// block of padding. Throws CipherSetupError for a key or IV of a bad length, and
    /// ArgumentError("text is not a valid string!(Encrypt)", "text") when encryption fails.
    static std::string EncryptAES(std::string_view text);
    /// The text whose AES text this is. Throws ArgumentError("text is not null.", "text") for
    /// "", CipherSetupError for a bad key or IV, and ArgumentError("text is not a valid
    /// string!(Decrypt)", "text") when the hex or the decryption fails (the cause is logged).
    static std::string DecryptAES(std::string_view text);

    /// Each UTF-16 unit XOR the key's unit at the same position modulo the key's length
    /// (named `Xor`: `xor` is a C++ keyword). Throws CipherSetupError for an empty key.
    static std::string Xor(std::string_view source);
    /// EncodeBase64(Xor(text)).
    static std::string EncryptXOR(std::string_view text);
    /// Xor(DecodeBase64(text)); throws FormatError for bad base64.
    static std::string DecryptXOR(std::string_view text);
    /// EncodeBase64(text): no cipher is applied.
    static std::string EncryptParam(std::string_view text);
};

}  // namespace lb
