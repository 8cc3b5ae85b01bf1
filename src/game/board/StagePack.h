#pragma once
// StagePack: a puzzle map - a named pack of up to 90 stages - in the map editor's file
// format: line n is the JSON object {"<name>_<n>": layout, "par": moves}, the layout zipped as
// the editor writes it. The editor's "Load basic.txt" reads a pack named "basic" as it is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/MapLayout.h"

namespace lb {

/// One stage of a pack: its layout and its par, the hint solver's moves to win it with the
/// stage's deal (none when the pack does not say: it is then computed when loaded).
struct StageEntry {
    MapLayout layout;
    std::optional<int> par;
    bool operator==(const StageEntry&) const = default;
};

/// A named pack of stages.
struct StagePack {
    /// Stages a pack holds at most (the stage record keeps 90 results).
    static constexpr int kMaxStages = 90;

    std::string name;
    std::vector<StageEntry> stages;

    /// The entry key of stage `n`: "<name>_<n>".
    std::string EntryKey(int n) const { return name + "_" + std::to_string(n); }
    /// The pack's text, one line a stage.
    std::string ToText() const;
};

/// What reading a pack's text gave: the stages read up to the first bad line.
struct StagePackReading {
    StagePack pack;
    /// Empty when every line was read; else what stopped the reading ("line 4: ...").
    std::string stoppedAt;
};

/// Whether `name` may name a map: 1 to 40 letters, digits, "_" or "-", and not one of the
/// game's own stored keys (a map's results are stored under its name).
bool IsStageMapName(std::string_view name);

/// Reads a pack named `name`. Line n must hold the text member "<name>_<n>", a layout with at
/// least one block; "par", when present, a whole number from 1. Reading stops at the first
/// line that does not (blank lines at the end are fine) and after 90 stages.
StagePackReading ReadStagePack(std::string_view name, std::string_view text);

/// The layouts of a list saved by the editor (one JSON object a line, {name: layout}), in
/// file order: the first text member of each line that unzips to a layout with a block.
/// Lines that hold none are skipped and counted in `skipped`.
std::vector<MapLayout> ReadEditorList(std::string_view text, int& skipped);

}  // namespace lb
