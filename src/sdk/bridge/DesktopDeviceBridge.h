#pragma once
// DesktopDeviceBridge: the device bridge on a desktop.

#include <string>

#include "sdk/bridge/DeviceBridge.h"

namespace lb {

struct SdkContext;

/// The kernel release, the engine's locale country, installed apps from the settings, text
/// shares through the clipboard and mail through a mailto: address.
class DesktopDeviceBridge final : public DeviceBridge {
public:
    explicit DesktopDeviceBridge(SdkContext& ctx) : m_ctx(ctx) {}

    std::string OsVersion() const override;
    std::string LocaleCountryCode() const override;
    bool IsAppInstalled(const std::string& packageId) const override;
    void ShareText(const std::string& text, const std::string& chooserTitle) override;
    void SendMail(const std::string& subject, const std::string& body, const std::string& recipient,
                  const std::string& chooserTitle) override;

    /// The title of the last chooser shown (tests).
    const std::string& lastChooserTitle() const { return m_lastChooser; }
    /// The mailto: address for a mail.
    static std::string MailtoUrl(const std::string& subject, const std::string& body,
                                 const std::string& recipient);

private:
    SdkContext& m_ctx;
    std::string m_lastChooser;
};

}  // namespace lb
