#pragma once
// GameData: stored switches (the EU consent among them) and two advertising fields.

#include <string_view>

#include "game/corelib/KWSingleton.h"

namespace lb {

/// A single-instance facade over a few stored switches, and the advertising focus flag.
class GameData : public KWSingleton<GameData> {
public:
    /// The name of the object the accessor creates.
    static constexpr std::string_view TypeName() { return "GameData"; }

    int adPlayCount = 0;
    /// True from an interstitial request until its result is delivered.
    bool protectedFocusAds = false;

    bool IsBgmOn() const;
    void SetIsBgmOn(bool on);
    bool IsSoundFxOn() const;
    void SetIsSoundFxOn(bool on);
    bool IsNotificationOn() const;
    void SetIsNotificationOn(bool on);
    /// True outside the EU; inside it, true exactly when "StipulationAllowedEU" holds 1.
    bool IsAcceptedStipulationEU() const;
    /// Stores the consent, saves stored settings at once and tells the SDKs (TellSdksConsent).
    void SetIsAcceptedStipulationEU(bool accepted);
    /// Gives the ad-mediation SDK the stored answer (IsAcceptedStipulationEU: an EU player who
    /// has not accepted does not consent) and switches analytics collection with it, so that
    /// nothing personalised is asked for and no event is sent before the player agrees.
    void TellSdksConsent() const;
    /// True when the player accepted the EU consent ("StipulationAllowedEU" is 1): only then
    /// is there a consent to withdraw.
    bool WasAskedStipulationEU() const;
    /// True while a consent popup is due: a Korean device without the terms accepted, or
    /// another device in the EU without the consent given. Prompts of their own (the game
    /// services' sign-in) wait for it.
    bool IsConsentDue() const;
    /// True when the device's locale country is one of the EU codes.
    bool IsLocaleEU() const;
    /// The same test for a two-letter code (either case).
    static bool IsEUCountry(std::string_view code);
};

}  // namespace lb
