/*
 * Writes and reads stage packs as text, one JSON object a line, and decides which names a pack may
 * have. Reading a pack is strict: it keeps the stages before the first bad line and reports what
 * stopped it, since each entry's key carries its position and a gap would shift the rest. The
 * editor-list reader shares the line splitting and the unzipping, but it accepts other keys and
 * passes over bad lines.
 */
#include "game/board/StagePack.h"

#include <algorithm>

#include "game/corelib/SafeJson.h"
#include "game/data/StoredKeys.h"

namespace lb {

namespace {

// 65536 bytes; a longer line is turned down before it is parsed.
constexpr size_t kMaxLineBytes = 1 << 16;
constexpr size_t kMaxNameLength = 40;

/// The lines of a text, without their line ends.
std::vector<std::string_view> Lines(std::string_view text) {
    // The views point into `text`, which must outlive them. A line end at the very end adds no
    // empty line: "a\nb\n" gives "a" and "b".
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Drops the carriage return of files saved with Windows line ends.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return out;
}

bool IsBlank(std::string_view line) {
    // An empty line counts as blank too, since all_of is true over nothing.
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::string StagePack::ToText() const {
    std::string out;
    for (size_t n = 0; n < stages.size(); ++n) {
        // The ordered kind keeps the members as inserted, layout before par; the plain one would
        // sort them by key.
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line[EntryKey(int(n))] = stages[n].layout.Zip();
        if (stages[n].par)
            line["par"] = *stages[n].par;
        out += DumpJsonSafe(line);
        out += '\n';
    }
    return out;
}

bool IsStageMapName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    if (!std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-';
        }))
        return false;
    using namespace StoredKeys;
    // The comparison is exact, so a name that differs from a key only in case passes.
    for (const char* key :
         {UserData, MapInfo, IsCanceledLoginGameCenter, GameDataBgmOn, GameDataSoundFxOn,
          GameDataNotificationOn, StipulationAllowedEU, StipulationAllowed, IsBgmOn, IsFxOn,
          IsShownTutorial, IsReivew, PlayCount, GameCenterFail, HintCount, StageInfo})
        if (name == key)
            return false;
    return true;
}

StagePackReading ReadStagePack(std::string_view name, std::string_view text) {
    StagePackReading out;
    out.pack.name = std::string(name);
    if (!IsStageMapName(name)) {
        out.stoppedAt = "the map name is not a plain name";
        return out;
    }
    const auto lines = Lines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (IsBlank(line)) {
            // Blank lines are accepted only as the tail of the text; one with a stage after it
            // stops the reading.
            const bool restBlank = std::all_of(lines.begin() + long(n), lines.end(), IsBlank);
            if (!restBlank)
                out.stoppedAt = where + "a blank line between stages";
            return out;
        }
        // Checked after the blank test, so blank lines following the 90th stage are no error.
        if (out.pack.stages.size() >= size_t(StagePack::kMaxStages)) {
            out.stoppedAt = where + "more than 90 stages";
            return out;
        }
        const auto json =
            line.size() <= kMaxLineBytes ? ParseJsonSafe(line, kMaxLineBytes) : std::nullopt;
        if (!json || !json->is_object()) {
            out.stoppedAt = where + "not a JSON object";
            return out;
        }
        const auto data = JsonString(*json, out.pack.EntryKey(int(n)));
        if (!data) {
            out.stoppedAt = where + "no layout named " + out.pack.EntryKey(int(n));
            return out;
        }
        const auto layout = MapLayout::Unzip(*data);
        if (!layout || layout->PaintedCount() == 0) {
            out.stoppedAt = where + (layout ? "a layout without blocks" : "a damaged layout");
            return out;
        }
        StageEntry entry{*layout, std::nullopt};
        // A line without a par is accepted and leaves the entry's par empty; one that is present
        // but wrong stops the reading.
        if (const nlohmann::json* par = JsonMember(*json, "par")) {
            const auto value = JsonAsInt(*par);
            if (!value || *value < 1) {
                out.stoppedAt = where + "a par that is not a whole number from 1";
                return out;
            }
            entry.par = *value;
        }
        out.pack.stages.push_back(std::move(entry));
    }
    return out;
}

std::vector<MapLayout> ReadEditorList(std::string_view text, int& skipped) {
    std::vector<MapLayout> out;
    skipped = 0;
    for (std::string_view line : Lines(text)) {
        // Blank lines are passed over without being counted as skipped.
        if (IsBlank(line))
            continue;
        std::optional<MapLayout> layout;
        if (const auto json = ParseJsonSafe(line, kMaxLineBytes); json && json->is_object())
            for (const auto& [key, value] : json->items())
                if (value.is_string()) {
                    layout = MapLayout::Unzip(value.get<std::string>());
                    break;
                }
        if (layout && layout->PaintedCount() > 0)
            out.push_back(*layout);
        else
            ++skipped;
    }
    return out;
}

}  // namespace lb
