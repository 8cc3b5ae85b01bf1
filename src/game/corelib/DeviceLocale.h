#pragma once
// The device locale as the number formats read it.

#include <string>

namespace lb {

/// A language code ("en") and a country code ("US").
struct DeviceLocale {
    std::string language;
    std::string country;
};

/// The running engine's device locale; "en"/"US" when no engine runs or it names none.
DeviceLocale CurrentDeviceLocale();

}  // namespace lb
