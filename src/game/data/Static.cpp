#include "game/data/Static.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/board/BlockSelector.h"
#include "game/board/GameScript.h"
#include "game/board/MovePanel.h"
#include "game/board/Tile.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/SafeJson.h"
#include "game/data/StoredKeys.h"

namespace lb {

namespace {

using nlohmann::json;

/// Keeps Static's state on a kept object, so that it lives exactly as long as its engine.
class StaticStateHolder : public Component {
public:
    Static::State state;
};

/// The text of a stored record, or nullopt when it does not decode.
std::optional<std::string> DecodeRecord(const std::string& stored) {
    try {
        return KWMisc::DecodeBase64(stored);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The stored "MapInfo" parsed, or nullopt when absent, not base64 or not JSON.
std::optional<json> ReadMapInfo() {
    const std::string stored = Prefs::GetString(StoredKeys::MapInfo, "");
    if (stored.empty())
        return std::nullopt;
    auto text = DecodeRecord(stored);
    if (!text)
        return std::nullopt;
    return ParseJsonSafe(*text);
}

/// A JSON value as a bool: anything but a boolean reads as false.
bool AsBool(const json& v) {
    return v.is_boolean() && v.get<bool>();
}

/// A JSON value as an int, truncated toward zero: anything but a number reads as 0.
int AsInt(const json& v) {
    if (v.is_number_integer()) {
        const long long x = v.get<long long>();
        return int(std::clamp<long long>(x, INT32_MIN, INT32_MAX));
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        if (std::isnan(d))
            return 0;
        return int(std::clamp<double>(d, INT32_MIN, INT32_MAX));
    }
    return 0;
}

}  // namespace

Static::State& Static::state() {
    if (!Engine::Exists()) {
        static State detached;  // only for code that runs without an engine
        return detached;
    }
    static Ref<StaticStateHolder> cached;
    if (!cached) {
        cached = FindObjectOfType<StaticStateHolder>();
        if (!cached) {
            GameObject* host = GameObject::Create("Static");
            GameObject::DontDestroyOnLoad(host);
            cached = host->AddComponent<StaticStateHolder>();
        }
    }
    return cached->state;
}

void Static::SaveUserData() {
    Prefs::SetString(StoredKeys::UserData, KWMisc::EncodeBase64(s_userInfo().ToJson()));
    Prefs::Save();
}

void Static::LoadUserData() {
    const std::string stored = Prefs::GetString(StoredKeys::UserData, "");
    if (stored.empty())
        return;
    auto text = DecodeRecord(stored);
    if (!text || !s_userInfo().FromJson(*text))
        Log::Error("Static: the player record is malformed");
}

void Static::SaveMapData(const std::vector<std::vector<Tile*>>& tiles,
                         const std::vector<BlockSelector*>& selectors, int score,
                         bool isAskUseItem) {
    nlohmann::ordered_json root;
    json mapData = json::array();
    for (const auto& row : tiles) {
        json r = json::array();
        for (const Tile* t : row) {
            r.push_back(json::array({t->m_isOnBlock, t->m_isTempOnBlock, int(t->m_rewardType),
                                     t->m_rewardCount, t->m_blockIndex}));
        }
        mapData.push_back(std::move(r));
    }
    json panelData = json::array();
    for (BlockSelector* s : selectors) {
        if (s && s->GetChildCount() >= 1)
            panelData.push_back(json::array({true, s->m_randNum, s->m_blockType, s->m_isEnable}));
        else
            panelData.push_back(json::array({false}));
    }
    root["MapData"] = std::move(mapData);
    root["PanelData"] = std::move(panelData);
    root["Score"] = score;
    root["IsAskUseItem"] = isAskUseItem;
    Prefs::SetString(StoredKeys::MapInfo, KWMisc::EncodeBase64(root.dump()));
    Prefs::Save();
}

bool Static::HasMapData() {
    return ReadMapInfo().has_value();
}

bool Static::LoadMapData(const std::vector<std::vector<Tile*>>& tiles,
                         const std::vector<BlockSelector*>& selectors, bool& isAskUseItem) {
    const std::optional<json> parsed = ReadMapInfo();
    if (!parsed)
        return false;
    const json& root = *parsed;
    auto fail = [](const char* what) {
        Log::Error(std::string("Static: saved game stops at ") + what);
        return false;
    };

    if (const json* map = JsonMember(root, "MapData"); map && map->is_array()) {
        const MovePanel* panel =
            GameScript::Existing() ? GameScript::Existing()->m_movePanel.get() : nullptr;
        for (size_t r = 0; r < map->size(); ++r) {
            const json& row = (*map)[r];
            if (r >= tiles.size())
                return fail("a row beyond the board");
            if (!row.is_array())
                return fail("a malformed row");
            for (size_t c = 0; c < row.size(); ++c) {
                const json& cell = row[c];
                if (c >= tiles[r].size())
                    return fail("a cell beyond the board");
                if (!cell.is_array() || cell.size() < 5)
                    return fail("a short cell");
                Tile* t = tiles[r][c];
                const bool onBlock = AsBool(cell[0]);
                const int blockIndex = AsInt(cell[4]);
                if (onBlock &&
                    (!panel || blockIndex < 0 || size_t(blockIndex) >= panel->m_sprites.size()))
                    return fail("a block index without a sprite");
                t->m_isOnBlock = onBlock;
                t->m_isTempOnBlock = AsBool(cell[1]);
                t->m_rewardType = RewardType(AsInt(cell[2]));
                t->m_rewardCount = AsInt(cell[3]);
                t->m_blockIndex = blockIndex;
                t->SetLoadBlock();
            }
        }
    }

    if (const json* panel = JsonMember(root, "PanelData"); panel && panel->is_array()) {
        for (size_t k = 0; k < panel->size(); ++k) {
            const json& entry = (*panel)[k];
            if (k >= selectors.size())
                return fail("a slot beyond the slots");
            if (!entry.is_array() || entry.empty())
                return fail("a short slot");
            BlockSelector* s = selectors[k];
            if (AsBool(entry[0])) {
                if (entry.size() < 4)
                    return fail("a short slot");
                s->m_randNum = AsInt(entry[1]);
                s->m_blockType = AsInt(entry[2]);
                s->m_isEnable = AsBool(entry[3]);
                if (!s->SetLoadBlock())
                    return fail("a piece outside the template table");
            } else {
                s->m_isEnable = false;
            }
        }
    }

    if (const json* score = JsonMember(root, "Score"); score && !score->is_null()) {
        if (GameScript* gs = GameScript::Existing())
            gs->m_score = AsInt(*score);
    }
    if (const json* ask = JsonMember(root, "IsAskUseItem"); ask && !ask->is_null())
        isAskUseItem = AsBool(*ask);
    return true;
}

void Static::RemoveMapData() {
    Prefs::DeleteKey(StoredKeys::MapInfo);
}

int Static::IsCanceledLoginGameCenter() {
    return Prefs::GetInt(StoredKeys::IsCanceledLoginGameCenter, 0);
}
void Static::SetIsCanceledLoginGameCenter() {
    Prefs::SetInt(StoredKeys::IsCanceledLoginGameCenter, 1);
}
void Static::UnSetIsCanceledLoginGameCenter() {
    Prefs::SetInt(StoredKeys::IsCanceledLoginGameCenter, 0);
}

int64_t Static::NowTimeFromUnix(double unixSeconds) {
    constexpr double kEpoch2015 = 1420070400.0;  // 2015-01-01 00:00:00 UTC
    return int64_t(std::trunc(unixSeconds - kEpoch2015));
}

int64_t Static::NowTime() {
    return NowTimeFromUnix(Application::NowUnixTime());
}

std::tm Static::NowDate() {
    const std::time_t now = std::time_t(Application::NowUnixTime());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace lb
