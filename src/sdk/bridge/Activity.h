#pragma once
// Activity: the app's current screen as the system knows it: it starts other activities and
// reaches the package manager.

#include <string>
#include <vector>

#include "sdk/bridge/Intent.h"

namespace lb {

/// One installed app.
struct PackageInfo {
    std::string packageName;
};

/// The system's list of installed apps.
class PackageManager {
public:
    virtual ~PackageManager() = default;
    /// Every installed package (`flags` 0: names only).
    virtual std::vector<PackageInfo> getInstalledPackages(int flags) const = 0;
};

/// The activity the game runs in.
class Activity {
public:
    virtual ~Activity() = default;
    /// Starts what `intent` asks for (a chooser shows its title and the apps that can do it).
    virtual void startActivity(const Intent& intent) = 0;
    virtual PackageManager& getPackageManager() = 0;
};

}  // namespace lb
