#include "sdk/core/CappedJson.h"

namespace lb {

std::optional<nlohmann::json> ParseCappedJson(std::string_view text, size_t maxBytes,
                                              int maxDepth) {
    // The parser stops at a NUL byte as at the end; a NUL is never valid JSON text.
    if (text.size() > maxBytes || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    bool tooDeep = false;
    auto guard = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxDepth)
            tooDeep = true;
        return !tooDeep;  // false drops the value; the flag rejects the whole text
    };
    try {
        auto j = nlohmann::json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/false);
        if (tooDeep || j.is_discarded())
            return std::nullopt;
        return j;
    } catch (...) {
        return std::nullopt;
    }
}

std::string ValidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        size_t len = 0;
        unsigned cp = 0;
        if (c < 0x80)
            len = 1, cp = c;
        else if ((c & 0xE0) == 0xC0)
            len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            len = 4, cp = c & 0x07;
        // E2 82 at the end of the text announces three bytes but has two, so it fails here and
        // each byte becomes its own U+FFFD.
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
                   (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // kept.
            ++i;
        }
    }
    return out;
}

}  // namespace lb
