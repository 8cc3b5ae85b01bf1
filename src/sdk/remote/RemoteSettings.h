#pragma once
// RemoteSettings: typed settings fetched in the background, with an update notification.

#include <string>

#include "sdk/core/Notifier.h"

namespace lb {

/// The remote-settings service. `updated` is raised on the main thread each time a fetch
/// delivers values.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    /// The value of the key, or `fallback` when the key is absent or of another type.
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual bool GetBool(const std::string& key, bool fallback = false) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = "") const = 0;

    Notifier<> updated;
};

}  // namespace lb
