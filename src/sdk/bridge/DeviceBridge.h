#pragma once
// DeviceBridge: the system's own facts and the current activity, which the game reaches
// directly.

#include <memory>
#include <string>

#include "sdk/bridge/Activity.h"

namespace lb {

/// Calls into the operating system.
class DeviceBridge {
public:
    virtual ~DeviceBridge() = default;
    /// The operating system's release ("6.1.0", "13").
    virtual std::string OsVersion() const = 0;
    /// The country code of the device's default locale ("KR").
    virtual std::string LocaleCountryCode() const = 0;
    /// The activity the game runs in (shared: holders keep it usable, not the SDK alive).
    virtual std::shared_ptr<Activity> currentActivity() = 0;
};

}  // namespace lb
