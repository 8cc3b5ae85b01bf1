/*
 * Makes random identifiers and keeps one per file. Loading accepts a stored text only if it has
 * the UUID shape; otherwise a new identifier is made and written back through ReplaceFile. A
 * failed write still returns a usable identifier, but the next call would make a different one.
 */
#include "engine/device/DeviceId.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/device/ReplaceFile.h"
#include "engine/log/Log.h"

namespace lb {

std::string MakeUuidV4() {
    // Not the engine's seeded source: two devices started with the same seed must differ.
    std::random_device rd;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = rd();
        for (size_t k = 0; k < 4; ++k)
            bytes[i + k] = uint8_t(word >> (8 * k));
    }
    // Only the high bits are fixed and the rest stay random: 0xab becomes 0x4b here, and 0xff
    // becomes 0xbf below.
    bytes[6] = uint8_t((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = uint8_t((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, where IsUuid expects
        // them.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0f];
    }
    return out;
}

bool IsUuid(std::string_view text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit((unsigned char)text[i]))
            return false;
    }
    return true;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& file) {
    std::error_code ec;
    const bool present = std::filesystem::exists(file, ec);
    if (present) {
        std::ifstream in(file, std::ios::binary);
        // Reads at most 64 bytes, enough for the 36 characters and a newline, however large the
        // file is.
        std::string text(64, '\0');
        in.read(text.data(), std::streamsize(text.size()));
        text.resize(size_t(in.gcount()));
        // Drops the newline written after the identifier, which would otherwise fail the length
        // check.
        while (!text.empty() && std::isspace((unsigned char)text.back()))
            text.pop_back();
        if (IsUuid(text))
            return text;
        Log::Warning("Device: the stored device id is malformed; making a new one");
    }

    std::string id = MakeUuidV4();
    if (std::string why; !ReplaceFile(file, id + "\n", &why))
        Log::Error("Device: could not store the device id (" + why +
                   "); it lasts for this run only");
    return id;
}

}  // namespace lb
