#pragma once
// DesktopDeviceBridge: the device bridge on a desktop.

#include <memory>
#include <string>

#include "sdk/bridge/DeviceBridge.h"

namespace lb {

struct SdkContext;

/// The desktop's activity: installed apps from the settings; a text share copies the text to
/// the clipboard, a mail opens the desktop's mail handler through a mailto: address; each
/// shows the share sheet. Other intents are logged and dropped.
class DesktopActivity final : public Activity, private PackageManager {
public:
    explicit DesktopActivity(std::weak_ptr<SdkContext> ctx) : m_ctx(std::move(ctx)) {}

    void startActivity(const Intent& intent) override;
    PackageManager& getPackageManager() override { return *this; }

    /// The title of the last chooser started, and the intent it offered (tests).
    const std::string& lastChooserTitle() const { return m_lastTitle; }
    const Intent& lastIntent() const { return m_lastIntent; }

private:
    std::vector<PackageInfo> getInstalledPackages(int flags) const override;

    std::weak_ptr<SdkContext> m_ctx;
    std::string m_lastTitle;
    Intent m_lastIntent;
};

/// The kernel release, the engine's locale country and the desktop activity.
class DesktopDeviceBridge final : public DeviceBridge {
public:
    explicit DesktopDeviceBridge(std::shared_ptr<SdkContext> ctx) : m_ctx(std::move(ctx)) {}

    std::string OsVersion() const override;
    std::string LocaleCountryCode() const override;
    std::shared_ptr<Activity> currentActivity() override;

    /// The mailto: address for a mail: every part percent-encoded (the recipient keeps its @),
    /// so that no part can add fields.
    static std::string MailtoUrl(const std::string& subject, const std::string& body,
                                 const std::string& recipient);

private:
    std::shared_ptr<SdkContext> m_ctx;
    std::shared_ptr<DesktopActivity> m_activity;
};

}  // namespace lb
