/*
 * Percent-encodes text for use in addresses and turns paths into file addresses, where the slash
 * is kept so that the separators survive.
 */
#include "sdk/core/UrlEncoding.h"

namespace lb {

std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the shift below within the 16 digits, even above 127; a space (32)
    // becomes %20.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           keep.find(char(c)) != std::string_view::npos;
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string FileUrl(const std::filesystem::path& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    return "file://" + PercentEncode((ec ? path : abs).string(), "/");
}

}  // namespace lb
