#pragma once
// Static: the game's global state, persistence operations and clock.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "game/data/UserInfo.h"

namespace lb {

/// Global state of the running game and its persistence operations. The state lives with
/// the running engine (a fresh engine starts from the defaults); reach it through the
/// accessors named after the fields.
class Static {
public:
    Static() = delete;

    /// The state, per engine.
    struct State {
        int s_maxTileCount = 19;
        int s_selectedMapId = 0;
        int s_selectedScrollIndex = 0;
        bool s_clickedGift = false;
        float s_adsRate = 1;
        int s_playCount = 0;
        int64_t s_playTime = 0;
        bool s_isShownAds = false;
        bool s_isRunning = false;
        UserInfo s_userInfo;
    };
    /// The running engine's state (created with the defaults on first use).
    static State& state();

    static UserInfo& s_userInfo() { return state().s_userInfo; }
    static bool& s_isRunning() { return state().s_isRunning; }
    static int64_t& s_playTime() { return state().s_playTime; }
    static float& s_adsRate() { return state().s_adsRate; }
    static bool& s_clickedGift() { return state().s_clickedGift; }

    /// Writes the player record to "UserData" and saves stored settings.
    static void SaveUserData();
    /// Reads "UserData" into the player record (a malformed text stops the reading).
    static void LoadUserData();
    /// Writes the game in progress (its JSON text) to "MapInfo" and saves stored settings.
    static void SaveMapData(const std::string& text);
    /// True when "MapInfo" holds a text that decodes and parses.
    static bool HasMapData();
    /// The JSON text of the game in progress, or nullopt when "MapInfo" is absent or does
    /// not decode and parse (the board controller restores it).
    static std::optional<std::string> MapDataText();
    /// Deletes "MapInfo" (durable with the next save).
    static void RemoveMapData();
    /// The puzzle stage in progress, kept under "StageInfo" as "MapInfo" keeps the endless
    /// game: writes it and saves stored settings; its text, nullopt when absent or not JSON;
    /// deletes it.
    static void SaveStageData(const std::string& text);
    static std::optional<std::string> StageDataText();
    static void RemoveStageData();
    /// The stored game-services sign-in failure flag.
    static int IsCanceledLoginGameCenter();
    static void SetIsCanceledLoginGameCenter();
    static void UnSetIsCanceledLoginGameCenter();
    /// Whole seconds since 2015-01-01 00:00:00 UTC, truncated toward zero.
    static int64_t NowTime();
    /// NowTime for a Unix time in seconds (fractions allowed).
    static int64_t NowTimeFromUnix(double unixSeconds);
    /// The current local date and time.
    static std::tm NowDate();
};

}  // namespace lb
