/*
 * Forwards each settings call to the running engine's PrefsStore and keeps no state of its own.
 * The store is asked for anew on every call, so these functions need an engine to be there, and
 * fallbacks are passed along for the store to apply.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"

namespace lb {

namespace {
PrefsStore& Store() {
    return Engine::Get().prefs();
}
}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
// `fallback` is taken by value, so this copy is ours to move on to the store.
std::string Prefs::GetString(std::string_view key, std::string fallback) {
    return Store().GetString(key, std::move(fallback));
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Save() {
    Store().Save();
}
bool Prefs::WaitForCommits() {
    return Store().WaitForCommits();
}
bool Prefs::IsReadOnly() {
    return Store().readOnly();
}

}  // namespace lb
