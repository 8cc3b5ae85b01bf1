/*
 * Keeps one settings object per engine, together with its change callbacks, in a state object
 * registered among the engine's resources. The static getters and setters go through Read and
 * Assign, which ask Instance for the object, so the first access loads it from the typed asset or
 * the JSON text, or makes an empty one. From then on the held object is used and the asset is not
 * looked at again. Setters change it in memory and run the callbacks; nothing here writes it back.
 */
#include "game/corelib/KilnworksSettings.h"

#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/corelib/SafeJson.h"

namespace lb {

namespace {

// The static state of the settings, one per engine: kept as an asset of the engine's
// resources, so that every engine (and test) starts from nothing.
struct SettingsState {
    // Null until a load succeeds or Instance makes an empty object.
    std::shared_ptr<KilnworksSettings> instance;
    std::vector<std::pair<KilnworksSettings::CallbackId, KilnworksSettings::ChangeCallback>>
        callbacks;
    // Counts up and is not wound back by an unregistration, so an old id cannot remove a newer
    // callback.
    KilnworksSettings::CallbackId nextId = 1;
    // Limits the log to one error, since a failed load is tried again at each NullableInstance
    // call while nothing is held.
    bool reportedBadAsset = false;
};

constexpr std::string_view kStatePath = "KilnworksSettings#state";

// Registers an empty state on first use. Callers keep references into it, so this relies on the
// registry holding on to the object that Load returns.
SettingsState& State() {
    ResourceRegistry& resources = Engine::Get().resources();
    if (!resources.Has<SettingsState>(kStatePath))
        resources.Register<SettingsState>(std::string(kStatePath),
                                          [] { return std::make_shared<SettingsState>(); });
    return *resources.Load<SettingsState>(kStatePath);
}

// Shared body of the setters. An equal value returns early, which also ends the recursion when a
// callback sets the same value again.
template <class T>
void Assign(T KilnworksSettings::*field, T value) {
    auto settings = KilnworksSettings::Instance();
    if ((*settings).*field == value)
        return;
    (*settings).*field = std::move(value);
    // A copy: a callback may register or unregister callbacks.
    const auto callbacks = State().callbacks;
    // The round runs over the callbacks as they stood at the change: one unregistered during it
    // still runs, and one registered during it waits for the next change. Empty functions are
    // skipped, as calling them would throw.
    for (const auto& [id, callback] : callbacks)
        if (callback)
            callback();
}

// Returns a copy, so a caller's value does not follow later changes.
template <class T>
T Read(T KilnworksSettings::*field) {
    return (*KilnworksSettings::Instance()).*field;
}

}  // namespace

std::optional<KilnworksSettings> KilnworksSettings::FromJson(std::string_view text) {
    const auto json = ParseJsonSafe(text);
    if (!json || !json->is_object())
        return std::nullopt;
    KilnworksSettings s;
    // A wrong type does not stop the reading but fails the whole object at the end: {"xorKey": 5}
    // gives nullopt, while {} gives the defaults.
    bool ok = true;
    // A missing member leaves the default in place. A null member is present but not a string, so
    // it counts as a wrong type.
    auto text_ = [&](const char* name, std::string& out) {
        if (const nlohmann::json* m = JsonMember(*json, name)) {
            if (m->is_string())
                out = m->get<std::string>();
            else
                ok = false;
        }
    };
    auto flag = [&](const char* name, bool& out) {
        if (const nlohmann::json* m = JsonMember(*json, name)) {
            if (m->is_boolean())
                out = m->get<bool>();
            else
                ok = false;
        }
    };
    text_("rijndaelKey", s.rijndaelKey);
    text_("rijndaelIV", s.rijndaelIV);
    text_("xorKey", s.xorKey);
    flag("iOSEnableModules", s.iOSEnableModules);
    flag("iOSFlagObjC", s.iOSFlagObjC);
    flag("iOSFrameworkSqlite3", s.iOSFrameworkSqlite3);
    flag("iOSFrameworkLibZ", s.iOSFrameworkLibZ);
    flag("iOSBitcodeDisable", s.iOSBitcodeDisable);
    text_("facebookPictureBaseURL", s.facebookPictureBaseURL);
    if (!ok)
        return std::nullopt;
    return s;
}

// A null result is not remembered, so an asset registered later is still picked up by the next
// call, as long as Instance has not put an empty object in place.
std::shared_ptr<KilnworksSettings> KilnworksSettings::NullableInstance() {
    SettingsState& state = State();
    if (state.instance)
        return state.instance;
    ResourceRegistry& resources = Engine::Get().resources();
    // The typed asset wins: when it is registered, the JSON text is not read.
    if (resources.Has<KilnworksSettings>(SettingsAssetName)) {
        state.instance = resources.Load<KilnworksSettings>(SettingsAssetName);
    } else if (auto text = resources.LoadText(SettingsJsonName)) {
        if (auto parsed = FromJson(*text)) {
            state.instance = std::make_shared<KilnworksSettings>(std::move(*parsed));
        } else if (!state.reportedBadAsset) {
            state.reportedBadAsset = true;
            Log::Error("KilnworksSettings: KilnworksSettings.json is not a settings object");
        }
    }
    return state.instance;
}

std::shared_ptr<KilnworksSettings> KilnworksSettings::Instance() {
    if (auto held = NullableInstance())
        return held;
    SettingsState& state = State();
    // Held and not just returned, so that values set on the empty object last.
    state.instance = std::make_shared<KilnworksSettings>();
    return state.instance;
}

std::string KilnworksSettings::RijndaelKey() {
    return Read(&KilnworksSettings::rijndaelKey);
}
void KilnworksSettings::SetRijndaelKey(std::string value) {
    Assign(&KilnworksSettings::rijndaelKey, std::move(value));
}
std::string KilnworksSettings::RijndaelIV() {
    return Read(&KilnworksSettings::rijndaelIV);
}
void KilnworksSettings::SetRijndaelIV(std::string value) {
    Assign(&KilnworksSettings::rijndaelIV, std::move(value));
}
std::string KilnworksSettings::XorKey() {
    return Read(&KilnworksSettings::xorKey);
}
void KilnworksSettings::SetXorKey(std::string value) {
    Assign(&KilnworksSettings::xorKey, std::move(value));
}
bool KilnworksSettings::IOSEnableModules() {
    return Read(&KilnworksSettings::iOSEnableModules);
}
void KilnworksSettings::SetIOSEnableModules(bool value) {
    Assign(&KilnworksSettings::iOSEnableModules, value);
}
bool KilnworksSettings::IOSFlagObjC() {
    return Read(&KilnworksSettings::iOSFlagObjC);
}
void KilnworksSettings::SetIOSFlagObjC(bool value) {
    Assign(&KilnworksSettings::iOSFlagObjC, value);
}
bool KilnworksSettings::IOSFrameworkSqlite3() {
    return Read(&KilnworksSettings::iOSFrameworkSqlite3);
}
void KilnworksSettings::SetIOSFrameworkSqlite3(bool value) {
    Assign(&KilnworksSettings::iOSFrameworkSqlite3, value);
}
bool KilnworksSettings::IOSFrameworkLibZ() {
    return Read(&KilnworksSettings::iOSFrameworkLibZ);
}
void KilnworksSettings::SetIOSFrameworkLibZ(bool value) {
    Assign(&KilnworksSettings::iOSFrameworkLibZ, value);
}
bool KilnworksSettings::IOSBitCodeDisabled() {
    return Read(&KilnworksSettings::iOSBitcodeDisable);
}
void KilnworksSettings::SetIOSBitCodeDisabled(bool value) {
    Assign(&KilnworksSettings::iOSBitcodeDisable, value);
}
std::string KilnworksSettings::FacebookPictureBaseURL() {
    return Read(&KilnworksSettings::facebookPictureBaseURL);
}
void KilnworksSettings::SetFacebookPictureBaseURL(std::string value) {
    Assign(&KilnworksSettings::facebookPictureBaseURL, std::move(value));
}

KilnworksSettings::CallbackId KilnworksSettings::RegisterChangeEventCallback(
    ChangeCallback callback) {
    SettingsState& state = State();
    const CallbackId id = state.nextId++;
    // Appending keeps the order of registration, which is the order Assign calls them in.
    state.callbacks.emplace_back(id, std::move(callback));
    return id;
}

void KilnworksSettings::UnregisterChangeEventCallback(CallbackId id) {
    auto& callbacks = State().callbacks;
    for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
        // Ids are unique, so the first match is the only one; returning at once also avoids the
        // iterator that erase has invalidated.
        if (it->first == id) {
            callbacks.erase(it);
            return;
        }
    }
}

}  // namespace lb
