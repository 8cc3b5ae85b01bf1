#pragma once
// UserMapInfo: one map's progress, stored under the map's name.

#include <array>
#include <cstdint>
#include <string>

namespace lb {

/// A map's unlock flag and best result per stage, kept in the stored settings under the map's
/// name as base64 of {"<map name>": [90 numbers], "IsOpen": bool}.
class UserMapInfo {
public:
    /// Stages per map.
    static constexpr int kStageCount = 90;

    /// Defaults (entry 0 = 0, the rest -1), then whatever is stored under `mapName`.
    UserMapInfo(std::string mapName, bool isOpen);

    /// Raises the result of stage `index` to `clearIndex` (results never fall; an index
    /// outside 0..89 changes nothing) and writes the record again, without saving to disk.
    void SetMapData(int index, int clearIndex);
    /// Reads the stored record over the current values; a malformed record is logged and
    /// read only up to its first bad entry. Nothing happens for an empty name.
    void GetMapData();

    /// The record in its stored form.
    std::string ToStoredText() const;

    std::string m_mapName;  ///< the map's name and the record's stored-settings key
    bool m_isOpen = false;  ///< the map is unlocked
    std::array<int32_t, kStageCount> m_clearIndex{};  ///< best result per stage; -1 = none yet
};

}  // namespace lb
