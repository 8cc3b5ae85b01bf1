/*
 * Turns marked-up text into styled runs in a single scan. ParseRichText keeps one stack of sizes
 * and one of colours, whose tops are the current style, and gathers characters until a valid tag
 * changes that style. ParseColor reads the value of colour tags. StripRichText joins the text of
 * the same runs, so it drops exactly the tags the parser accepts.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/text/HexDigit.h"
#include "engine/text/ParseWhole.h"

namespace lb {

namespace {
struct NamedColor {
    const char* name;
    uint32_t rgb;
};
// Names must be in lower case, since the comparison lowers only the input's letters.
constexpr NamedColor kNames[] = {
    {"black", 0x000000}, {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x008000},
    {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
    {"grey", 0x808080},  {"gray", 0x808080},   {"orange", 0xFFA500}, {"purple", 0x800080},
    {"lime", 0x00FF00},  {"brown", 0xA52A2A},  {"navy", 0x000080},   {"silver", 0xC0C0C0},
};
}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        // Checking every digit first lets the lambdas below combine digits without meeting a
        // negative value.
        for (char c : hex)
            if (HexDigitValue(c) < 0)
                return std::nullopt;
        auto byte = [&](size_t i) {
            return float(HexDigitValue(hex[i]) * 16 + HexDigitValue(hex[i + 1])) / 255;
        };
        if (hex.size() == 3) {
            // Times 17 doubles the digit: 8 becomes 136, which is 0x88, and F becomes 255.
            auto nib = [&](size_t i) { return float(HexDigitValue(hex[i]) * 17) / 255; };
            return Color{nib(0), nib(1), nib(2), 1};
        }
        if (hex.size() == 6)
            return Color{byte(0), byte(2), byte(4), 1};
        if (hex.size() == 8)
            return Color{byte(0), byte(2), byte(4), byte(6)};
        return std::nullopt;
    }
    // Names compare in any case: "red", "RED" and "Red" are one colour.
    for (const auto& n : kNames) {
        const std::string_view name = n.name;
        if (value.size() == name.size() &&
            std::equal(value.begin(), value.end(), name.begin(), [](char a, char b) {
                // The cast matters because tolower is undefined for negative char values, which
                // UTF-8 bytes can be.
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return Color::Hex(n.rgb);
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor) {
    // The base style stays at the bottom of each stack; the size() > 1 tests below protect it, so
    // back() is always valid.
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    std::vector<TextRun> runs;
    std::string current;
    auto flush = [&] {
        if (current.empty())
            return;
        // A tag that leaves the style unchanged does not split the text: with base size 24,
        // "a<size=24>b" gives one run, "ab".
        if (!runs.empty() && runs.back().size == sizes.back() && runs.back().color == colors.back())
            runs.back().text += current;
        else
            runs.push_back({current, sizes.back(), colors.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = false;
                if (tag.starts_with("size=")) {
                    std::string_view v = tag.substr(5);
                    if (const auto n = ParseWhole<float>(v); n && *n > 0) {
                        // The gathered text belongs to the old style, so it is flushed before the
                        // stack changes.
                        flush();
                        sizes.push_back(*n);
                        handled = true;
                    }
                } else if (tag.starts_with("color=")) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*c);
                        handled = true;
                    }
                } else if (tag == "/size" && sizes.size() > 1) {
                    // Each closing tag pops only its own stack, so size and colour tags may
                    // overlap without nesting. A surplus closing tag stays as text.
                    flush();
                    sizes.pop_back();
                    handled = true;
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                    handled = true;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag only the "<" is copied and the scan goes on behind it, so in "a < b
        // <size=10>" the real tag is still found.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // Size and colour are arbitrary here, as only the text of the runs is used.
    for (auto& r : ParseRichText(text, 1, Color::White()))
        out += r.text;
    return out;
}

}  // namespace lb
