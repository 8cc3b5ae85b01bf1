/*
 * Encrypts or decrypts one buffer with AES-CBC through an OpenSSL cipher context. The constructor
 * picks the cipher from the key length and binds key, IV and direction to the context; Final then
 * feeds in the whole input and settles the padding. That ends the operation and nothing here sets
 * the context up again, so an object serves one Final call. Setup failures throw CipherSetupError,
 * later ones std::runtime_error.
 */
#include "game/corelib/AesCbc.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <string>

#include "game/corelib/CorelibErrors.h"

namespace lb {

struct AesCbc::Ctx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~Ctx() { EVP_CIPHER_CTX_free(ctx); }  // also wipes the key schedule
};

namespace {

// OpenSSL's latest error as text (the queue is emptied so no error lingers for others).
std::string OpenSslError(const char* what) {
    std::string message = what;
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        message += ": ";
        message += buf;
    }
    ERR_clear_error();
    return message;
}

}  // namespace

AesCbc::AesCbc(std::string_view key, std::string_view iv, Direction direction)
    : m_direction(direction) {
    const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_cbc()
                               : key.size() == 24 ? EVP_aes_192_cbc()
                               : key.size() == 32 ? EVP_aes_256_cbc()
                                                  : nullptr;
    if (!cipher)
        throw CipherSetupError("the AES key must be 16, 24 or 32 bytes");
    // OpenSSL gets bare pointers and infers both lengths from the cipher, so a shorter key or IV
    // would be read past its end.
    if (iv.size() != 16)
        throw CipherSetupError("the AES IV must be 16 bytes");
    m_ctx = std::make_unique<Ctx>();
    if (!m_ctx->ctx)
        throw CipherSetupError(OpenSslError("cannot make an AES cipher"));
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    const int ok = direction == Direction::Encrypt
                       ? EVP_EncryptInit_ex(m_ctx->ctx, cipher, nullptr, k, v)
                       : EVP_DecryptInit_ex(m_ctx->ctx, cipher, nullptr, k, v);
    if (ok != 1)
        throw CipherSetupError(OpenSslError("cannot set up the AES cipher"));
    EVP_CIPHER_CTX_set_padding(m_ctx->ctx, 1);  // PKCS#7
}

AesCbc::~AesCbc() = default;

std::vector<uint8_t> AesCbc::Final(std::span<const uint8_t> data) {
    // OpenSSL takes the length as an int, and the output can exceed the input by a block; the
    // margin keeps both within range.
    if (data.size() > size_t(INT32_MAX) - 32)
        throw std::runtime_error("AES input is too long");
    // Padding adds 1 to 16 bytes, so 16 bytes encrypt to 32 and 20 bytes also to 32. One extra
    // block is enough.
    std::vector<uint8_t> out(data.size() + 16);
    int written = 0, tail = 0;
    const bool encrypt = m_direction == Direction::Encrypt;
    const int ok =
        encrypt
            ? EVP_EncryptUpdate(m_ctx->ctx, out.data(), &written, data.data(), int(data.size()))
            : EVP_DecryptUpdate(m_ctx->ctx, out.data(), &written, data.data(), int(data.size()));
    if (ok != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        throw std::runtime_error(
            OpenSslError(encrypt ? "AES encryption failed" : "AES decryption failed"));
    }
    const int fin = encrypt ? EVP_EncryptFinal_ex(m_ctx->ctx, out.data() + written, &tail)
                            : EVP_DecryptFinal_ex(m_ctx->ctx, out.data() + written, &tail);
    if (fin != 1) {
        // When the padding check fails, earlier blocks are already decrypted in the buffer, so it
        // is wiped before being freed.
        OPENSSL_cleanse(out.data(), out.size());
        throw std::runtime_error(
            OpenSslError(encrypt ? "AES encryption failed" : "AES decryption failed"));
    }
    // Decrypting 32 bytes that hold 20 bytes of text gives written = 16 and tail = 4, so the
    // buffer shrinks from 48 to 20.
    out.resize(size_t(written + tail));
    return out;
}

}  // namespace lb
