#pragma once
// AesCbc: one AES-CBC operation with PKCS#7 padding through OpenSSL's EVP interface.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace lb {

/// A cipher object for one call: made with a key of 16, 24 or 32 bytes (AES-128, -192, -256)
/// and a 16-byte IV, freed and wiped when it goes.
class AesCbc {
public:
    enum class Direction { Encrypt, Decrypt };

    /// Throws CipherSetupError when the key or IV has a length AES does not accept.
    AesCbc(std::string_view key, std::string_view iv, Direction direction);
    ~AesCbc();
    AesCbc(const AesCbc&) = delete;
    AesCbc& operator=(const AesCbc&) = delete;

    /// Runs `data` through the cipher in one final operation. Throws std::runtime_error with
    /// OpenSSL's message when that fails (a bad length or padding on decryption).
    std::vector<uint8_t> Final(std::span<const uint8_t> data);

private:
    struct Ctx;
    std::unique_ptr<Ctx> m_ctx;
    Direction m_direction;
};

}  // namespace lb
