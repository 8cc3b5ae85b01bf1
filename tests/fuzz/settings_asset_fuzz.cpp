// Fuzzes the settings asset (KilnworksSettings.json) and the ciphers keyed by what it holds:
// a key or IV of any length or content must give a cipher error, never a crash.
#include <exception>
#include <memory>
#include <string>

#include "FuzzEngine.h"
#include "game/corelib/KWCipher.h"
#include "game/corelib/KilnworksSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lb::fuzz::SharedEngine();
    auto parsed = lb::KilnworksSettings::FromJson(lb::fuzz::Text(data, size));
    if (!parsed)
        return 0;
    lb::KilnworksSettings::SetRijndaelKey(parsed->rijndaelKey);
    lb::KilnworksSettings::SetRijndaelIV(parsed->rijndaelIV);
    lb::KilnworksSettings::SetXorKey(parsed->xorKey);
    const std::string text = "{\"score\":930,\"name\":\"caf\xc3\xa9\"}";
    try {
        const std::string sealed = lb::KWCipher::EncryptAES(text);
        lb::fuzz::Check(lb::KWCipher::DecryptAES(sealed) == text);
    } catch (const std::exception&) {
        // A key or IV of a bad length: the ciphers' documented failure.
    }
    try {
        // Scrambled units may not round-trip through UTF-8; only the call is checked.
        lb::KWCipher::DecryptXOR(lb::KWCipher::EncryptXOR(text));
    } catch (const std::exception&) {
        // An empty key.
    }
    lb::fuzz::ForgetLog();
    return 0;
}
