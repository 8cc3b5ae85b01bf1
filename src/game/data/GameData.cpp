/*
 * Keeps the player's switches as integers in stored settings and derives the consent state from
 * them. The getters hold no copy: they read Prefs again on each call, so a setter's change shows
 * at once. Consent combines the stored answer with the device's country, and TellSdksConsent
 * passes that combined result to the ad and analytics SDKs.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "game/data/StoredKeys.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/Analytics.h"

namespace lb {

namespace {

constexpr std::array<std::string_view, 28> kEuCountries = {
    "GR", "NL", "DK", "DE", "LV", "RO", "LU", "LT", "MT", "BE", "BG", "SE", "ES", "SK",
    "SI", "IE", "EE", "GB", "AT", "IT", "CZ", "HR", "CY", "PT", "PL", "FR", "FI", "HU"};

// Only a stored 1 counts as on; 0, 2 or -1 read as off. The fallback decides for a key never
// written.
bool Switch(const char* key, int fallback) {
    return Prefs::GetInt(key, fallback) == 1;
}

}  // namespace

bool GameData::IsBgmOn() const {
    return Switch(StoredKeys::GameDataBgmOn, 1);
}
void GameData::SetIsBgmOn(bool on) {
    Prefs::SetInt(StoredKeys::GameDataBgmOn, on ? 1 : 0);
}
bool GameData::IsSoundFxOn() const {
    return Switch(StoredKeys::GameDataSoundFxOn, 1);
}
void GameData::SetIsSoundFxOn(bool on) {
    Prefs::SetInt(StoredKeys::GameDataSoundFxOn, on ? 1 : 0);
}
bool GameData::IsNotificationOn() const {
    return Switch(StoredKeys::GameDataNotificationOn, 0);
}
void GameData::SetIsNotificationOn(bool on) {
    Prefs::SetInt(StoredKeys::GameDataNotificationOn, on ? 1 : 0);
}

bool GameData::IsAcceptedStipulationEU() const {
    if (!IsLocaleEU())
        return true;
    return Switch(StoredKeys::StipulationAllowedEU, 0);
}

void GameData::SetIsAcceptedStipulationEU(bool accepted) {
    Prefs::SetInt(StoredKeys::StipulationAllowedEU, accepted ? 1 : 0);
    Prefs::Save();
    // Comes last because it reads the answer back from Prefs.
    TellSdksConsent();
}

void GameData::TellSdksConsent() const {
    Sdk* sdk = Sdk::Find();
    if (!sdk)
        return;
    const bool consent = IsAcceptedStipulationEU();
    sdk->ads().SetHasUserConsent(consent);
    sdk->analytics().SetAnalyticsCollectionEnabled(consent);
}

bool GameData::WasAskedStipulationEU() const {
    return Switch(StoredKeys::StipulationAllowedEU, 0);
}

bool GameData::IsConsentDue() const {
    // Language is tested before country, so a Korean-language device in DE is judged by
    // StipulationAllowed alone.
    if (Engine::Get().device().systemLanguage() == SystemLanguage::Korean)
        return !Switch(StoredKeys::StipulationAllowed, 0);
    return !IsAcceptedStipulationEU();
}

bool GameData::IsLocaleEU() const {
    return IsEUCountry(Engine::Get().device().countryCode());
}

bool GameData::IsEUCountry(std::string_view code) {
    std::string upper(code);
    // The list is upper case, so "de" becomes "DE" and matches, while an empty code matches
    // nothing. The lambda takes unsigned char because std::toupper is undefined for negative
    // values other than EOF.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return std::find(kEuCountries.begin(), kEuCountries.end(), upper) != kEuCountries.end();
}

}  // namespace lb
