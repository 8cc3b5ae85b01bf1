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
    /// Stores the consent and saves stored settings at once.
    void SetIsAcceptedStipulationEU(bool accepted);
    /// True when the device's locale country is one of the EU codes.
    bool IsLocaleEU() const;
    /// The same test for a two-letter code (either case).
    static bool IsEUCountry(std::string_view code);
};

}  // namespace lb
