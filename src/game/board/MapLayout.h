#pragma once
// MapLayout: the editor's 8 x 8 board of tile colour types and its layout text.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/board/BoardTypes.h"

namespace lb {

/// One board layout. Cells are indexed (column, row), row 0 at the bottom. Its text is
/// "8x8:" followed by the 64 colour-type numbers row by row from the bottom, separated by
/// commas; the layout text the editor stores and uploads is that text zipped (Zipper).
struct MapLayout {
    static constexpr int kSize = 8;
    static constexpr int kMaxColorType = int(TileColorType::Type20);

    std::array<TileColorType, kSize * kSize> cells{};

    TileColorType At(int col, int row) const { return cells[size_t(row * kSize + col)]; }
    void Set(int col, int row, TileColorType type) { cells[size_t(row * kSize + col)] = type; }
    /// Cells with a colour.
    int PaintedCount() const;

    /// The plain text form.
    std::string ToText() const;
    /// The layout of a plain text; none for anything that is not exactly that form.
    static std::optional<MapLayout> FromText(std::string_view text);
    /// The zipped text form.
    std::string Zip() const;
    /// The layout of a zipped text; none for bad base64, a damaged stream or a bad text.
    static std::optional<MapLayout> Unzip(std::string_view zipped);

    bool operator==(const MapLayout&) const = default;
};

}  // namespace lb
