/*
 * Converts a board layout to text and back, plain or zipped. Reading is strict: a wrong prefix,
 * count or number yields no layout at all, never a partly filled one.
 */
#include "game/board/MapLayout.h"

#include <algorithm>

#include "engine/text/ParseWhole.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/Zipper.h"

namespace lb {

namespace {
constexpr std::string_view kPrefix = "8x8:";
}

int MapLayout::PaintedCount() const {
    return int(std::count_if(cells.begin(), cells.end(),
                             [](TileColorType t) { return t != TileColorType::None; }));
}

std::string MapLayout::ToText() const {
    std::string out(kPrefix);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i)
            out += ',';
        out += std::to_string(int(cells[i]));
    }
    return out;
}

std::optional<MapLayout> MapLayout::FromText(std::string_view text) {
    if (text.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    text.remove_prefix(kPrefix.size());
    MapLayout layout;
    for (size_t i = 0; i < layout.cells.size(); ++i) {
        const size_t comma = text.find(',');
        const bool last = i + 1 == layout.cells.size();
        // The comma must be missing at the last cell and present at the others, so 63 or 65
        // numbers are both rejected.
        if (last != (comma == std::string_view::npos))
            return std::nullopt;
        const auto value = ParseWhole<int>(text.substr(0, comma));
        // The range is checked before the cast, so that no cell holds a value above kMaxColorType.
        if (!value || *value < 0 || *value > kMaxColorType)
            return std::nullopt;
        layout.cells[i] = TileColorType(*value);
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    return layout;
}

std::string MapLayout::Zip() const {
    return Zipper::ZipString(ToText());
}

std::optional<MapLayout> MapLayout::Unzip(std::string_view zipped) {
    // A layout's text is under 200 bytes; a longer stated length is not a layout.
    try {
        return FromText(Zipper::UnzipString(zipped));
    } catch (const FormatError&) {
        // Text that cannot be unzipped gives the same empty answer as text that unzips but does
        // not parse.
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace lb
