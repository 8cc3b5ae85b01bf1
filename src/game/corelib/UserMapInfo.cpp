/*
 * Holds the stage results and the open flag of one map and keeps them in the preferences under the
 * map's name, as base64 of a JSON object. The constructor sets defaults and then lays the stored
 * record over them; SetMapData changes one stage and writes the whole record back.
 */
#include "game/corelib/UserMapInfo.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/SafeJson.h"

namespace lb {

UserMapInfo::UserMapInfo(std::string mapName, bool isOpen)
    : m_mapName(std::move(mapName)), m_isOpen(isOpen) {
    // Defaults come before GetMapData, which overwrites just the entries it can read.
    m_clearIndex.fill(-1);
    m_clearIndex[0] = 0;
    GetMapData();
}

void UserMapInfo::GetMapData() {
    if (m_mapName.empty())
        return;
    const std::string stored = Prefs::GetString(m_mapName, "");
    if (stored.empty())
        return;
    std::string text;
    try {
        text = KWMisc::DecodeBase64(stored);
    } catch (const std::exception&) {
        Log::Error("UserMapInfo: a stored map record is not base64; defaults kept");
        return;
    }
    const auto json = ParseJsonSafe(text);
    if (!json || !json->is_object()) {
        Log::Error("UserMapInfo: a stored map record is not a JSON object; defaults kept");
        return;
    }
    if (const nlohmann::json* list = JsonMember(*json, m_mapName); list && list->is_array()) {
        // Extra stored entries are ignored, and a shorter list leaves the remaining stages at
        // their defaults.
        const size_t n = std::min(list->size(), size_t(kStageCount));
        for (size_t i = 0; i < n; ++i) {
            const nlohmann::json& entry = (*list)[i];
            if (entry.is_null())
                continue;
            const auto value = JsonAsInt(entry);
            if (!value) {
                Log::Error("UserMapInfo: a stored map record holds a bad stage result");
                // Reading stops here: with [2, 1, "x", 0] the first two results are kept, and the
                // later stages stay at their defaults.
                break;
            }
            m_clearIndex[i] = *value;
        }
    }
    // Read even after a bad stage result; a stored flag replaces the one given to the constructor.
    if (const nlohmann::json* open = JsonMember(*json, "IsOpen"); open && !open->is_null()) {
        if (open->is_boolean())
            m_isOpen = open->get<bool>();
        else
            Log::Error("UserMapInfo: a stored map record holds a bad IsOpen");
    }
}

void UserMapInfo::SetMapData(int index, int clearIndex) {
    // A result can only rise: 2 after 3 is ignored. The record is saved either way.
    if (index >= 0 && index < kStageCount && clearIndex >= m_clearIndex[size_t(index)])
        m_clearIndex[size_t(index)] = clearIndex;
    Prefs::SetString(m_mapName, ToStoredText());
}

std::string UserMapInfo::ToStoredText() const {
    nlohmann::json record = nlohmann::json::object();
    record[m_mapName] = m_clearIndex;
    record["IsOpen"] = m_isOpen;
    return KWMisc::EncodeBase64(DumpJsonSafe(record));
}

}  // namespace lb
