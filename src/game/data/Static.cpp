/*
 * Holds the game's shared state in one component on a persistent object and moves records between
 * memory and stored settings. Records are written as base64 text and saved at once; on the way
 * back the map and stage texts must decode and parse before a caller sees them, while the player
 * record is read straight into the shared state. The clock functions count from 2015 instead of
 * 1970.
 */
#include "game/data/Static.h"

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/SafeJson.h"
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
    // Turns a decoding exception into nullopt, so a damaged record is handled as a missing one and
    // does not throw through the caller.
    try {
        return KWMisc::DecodeBase64(stored);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The JSON text stored base64-encoded under `key`, or nullopt when it is absent or does not
/// decode and parse.
std::optional<std::string> StoredJsonText(const char* key) {
    const std::string stored = Prefs::GetString(key, "");
    if (stored.empty())
        return std::nullopt;
    auto text = DecodeRecord(stored);
    // The parse is only a check: its result is dropped and the caller gets the text to parse
    // again.
    if (!text || !ParseJsonSafe(*text))
        return std::nullopt;
    return text;
}

}  // namespace

Static::State& Static::state() {
    if (!Engine::Exists()) {
        // One object serves all calls made without an engine, so values set there last between
        // such calls but never reach an engine's state.
        static State detached;  // only for code that runs without an engine
        return detached;
    }
    static Ref<StaticStateHolder> cached;
    if (!cached) {
        // An existing holder is looked for before one is made, so an empty cache does not lead to
        // a second state beside the first.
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
    // With nothing stored, the record in memory stays as it is, which on a fresh state means the
    // defaults.
    if (stored.empty())
        return;
    auto text = DecodeRecord(stored);
    if (!text || !s_userInfo().FromJson(*text))
        Log::Error("Static: the player record is malformed");
}

void Static::SaveMapData(const std::string& text) {
    Prefs::SetString(StoredKeys::MapInfo, KWMisc::EncodeBase64(text));
    Prefs::Save();
}

bool Static::HasMapData() {
    return MapDataText().has_value();
}

std::optional<std::string> Static::MapDataText() {
    return StoredJsonText(StoredKeys::MapInfo);
}

void Static::RemoveMapData() {
    Prefs::DeleteKey(StoredKeys::MapInfo);
}

void Static::SaveStageData(const std::string& text) {
    Prefs::SetString(StoredKeys::StageInfo, KWMisc::EncodeBase64(text));
    Prefs::Save();
}

std::optional<std::string> Static::StageDataText() {
    return StoredJsonText(StoredKeys::StageInfo);
}

void Static::RemoveStageData() {
    Prefs::DeleteKey(StoredKeys::StageInfo);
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
    // Truncation drops the fraction on both sides of the epoch: 1420070401.9 gives 1, and
    // 1420070398.5 gives -1, not -2.
    return int64_t(std::trunc(unixSeconds - kEpoch2015));
}

int64_t Static::NowTime() {
    return NowTimeFromUnix(Application::NowUnixTime());
}

std::tm Static::NowDate() {
    const std::time_t now = std::time_t(Application::NowUnixTime());
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would share one static buffer
    // between callers.
    localtime_r(&now, &local);
    return local;
}

}  // namespace lb
