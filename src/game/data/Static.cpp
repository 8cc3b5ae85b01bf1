#include "game/data/Static.h"

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/board/BlockSelector.h"
#include "game/board/Board.h"
#include "game/board/GameScript.h"
#include "game/board/MovePanel.h"
#include "game/board/Tile.h"
#include "game/corelib/KWMisc.h"
#include "game/data/StoredKeys.h"

namespace lb {

namespace {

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

/// The stored "MapInfo" text, or nullopt when absent, not base64 or not JSON.
std::optional<std::string> ReadMapInfo() {
    const std::string stored = Prefs::GetString(StoredKeys::MapInfo, "");
    if (stored.empty())
        return std::nullopt;
    auto text = DecodeRecord(stored);
    if (!text || !SavedGame::Parses(*text))
        return std::nullopt;
    return text;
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
    Board board;
    for (size_t r = 0; r < tiles.size(); ++r)
        for (size_t c = 0; c < tiles[r].size(); ++c) {
            const Tile* t = tiles[r][c];
            board.SetCell({int(c), int(r)},
                          {t->m_isOnBlock, t->m_isTempOnBlock, int(t->m_rewardType),
                           t->m_rewardCount, t->m_blockIndex});
        }
    std::vector<SlotRecord> slots;
    for (BlockSelector* s : selectors) {
        if (s && s->GetChildCount() >= 1)
            slots.push_back({true, s->m_randNum, s->m_blockType, s->m_isEnable});
        else
            slots.push_back({});
    }
    Prefs::SetString(StoredKeys::MapInfo,
                     KWMisc::EncodeBase64(SavedGame::Write(board, slots, score, isAskUseItem)));
    Prefs::Save();
}

bool Static::HasMapData() {
    return ReadMapInfo().has_value();
}

bool Static::LoadMapData(const std::vector<std::vector<Tile*>>& tiles,
                         const std::vector<BlockSelector*>& selectors, bool& isAskUseItem) {
    const std::optional<std::string> text = ReadMapInfo();
    if (!text)
        return false;
    const MovePanel* panel =
        GameScript::Existing() ? GameScript::Existing()->m_movePanel.get() : nullptr;
    const int sprites = panel ? int(panel->m_sprites.size()) : 0;
    const std::optional<SavedGame> saved = SavedGame::Read(*text, sprites, int(selectors.size()));
    if (!saved)
        return false;
    auto fail = [](const std::string& what) {
        Log::Error("Static: saved game stops at " + what);
        return false;
    };
    for (const auto& [pos, cell] : saved->cells) {
        if (size_t(pos.row) >= tiles.size() || size_t(pos.col) >= tiles[size_t(pos.row)].size())
            return fail("a cell beyond the board");
        Tile* t = tiles[size_t(pos.row)][size_t(pos.col)];
        t->m_isOnBlock = cell.isOnBlock;
        t->m_isTempOnBlock = cell.isTempOnBlock;
        t->m_rewardType = RewardType(cell.rewardType);
        t->m_rewardCount = cell.rewardCount;
        t->m_blockIndex = cell.blockIndex;
        t->SetLoadBlock();
    }
    for (size_t k = 0; k < saved->slots.size(); ++k) {
        const SlotRecord& record = saved->slots[k];
        BlockSelector* s = selectors[k];
        if (!record.hasPiece) {
            s->m_isEnable = false;
            continue;
        }
        s->m_randNum = record.index;
        s->m_blockType = record.variant;
        s->m_isEnable = record.enabled;
        if (!s->SetLoadBlock())
            return fail("a piece outside the template table");
    }
    if (!saved->complete)
        return fail(saved->stoppedAt);
    if (saved->score)
        if (GameScript* gs = GameScript::Existing())
            gs->m_score = *saved->score;
    if (saved->isAskUseItem)
        isAskUseItem = *saved->isAskUseItem;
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
