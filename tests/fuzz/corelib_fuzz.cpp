// Fuzzes the decoders that read stored and downloaded text: DecodeBase64, hex2Byte,
// DecodeEncodedNonAsciiCharacters, UnzipString and the bounded JSON parser. The first byte picks
// the decoder, the rest is its input. Malformed input must end in FormatError (or no value from the
// parser); anything else (another exception, a crash, a sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/corelib/CorelibErrors.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/SafeJson.h"
#include "game/corelib/Zipper.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void FuzzOne(uint8_t which, std::string_view input) {
    using lb::KWMisc;
    switch (which % 5) {
        case 0: {
            const std::string text = KWMisc::DecodeBase64(input);
            // Valid UTF-8 out: encoding and decoding again gives the same text.
            Check(KWMisc::DecodeBase64(KWMisc::EncodeBase64(text)) == text);
            break;
        }
        case 1: {
            const auto bytes = KWMisc::hex2Byte(input);
            Check(bytes.size() * 2 == input.size());
            const std::string hex = KWMisc::byte2Hex(bytes);
            for (size_t i = 0; i < hex.size(); ++i)
                Check(IsHexDigit(input[i]) && (hex[i] == input[i] || hex[i] == input[i] - 32));
            break;
        }
        case 2: {
            const std::string text = KWMisc::DecodeEncodedNonAsciiCharacters(input);
            // Escaping the result leaves only ASCII.
            for (char c : KWMisc::EncodeNonAsciiCharacters(text))
                Check(uint8_t(c) < 128);
            break;
        }
        case 3: {
            const std::string text = lb::Zipper::UnzipString(input);
            for (char c : text)
                Check(uint8_t(c) < 128);
            Check(lb::Zipper::UnzipString(lb::Zipper::ZipString(text)) == text);
            break;
        }
        case 4: {
            const auto value = lb::ParseJsonSafe(input, 1 << 16, 64);
            // Whatever parses is shallow enough to write, and reads back the same.
            if (value)
                Check(lb::ParseJsonSafe(lb::DumpJsonSafe(*value), 1 << 20, 64) == value);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        FuzzOne(data[0], input);
    } catch (const lb::FormatError&) {
        // The decoders' documented failure.
    }
    return 0;
}
