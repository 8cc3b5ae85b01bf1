#include "sdk/bridge/DesktopDeviceBridge.h"

#include <algorithm>

#include <sys/utsname.h>

#include "engine/log/Log.h"
#include "sdk/core/DeviceFacts.h"
#include "sdk/core/SdkContext.h"
#include "sdk/core/UrlEncoding.h"

namespace lb {

std::string DesktopDeviceBridge::OsVersion() const {
    utsname u{};
    if (uname(&u) != 0)
        return "";
    return u.release;
}

std::string DesktopDeviceBridge::LocaleCountryCode() const {
    return DeviceFacts::CountryCode();
}

bool DesktopDeviceBridge::IsAppInstalled(const std::string& packageId) const {
    const auto& apps = m_ctx.settings.installedApps;
    return std::find(apps.begin(), apps.end(), packageId) != apps.end();
}

void DesktopDeviceBridge::ShareText(const std::string& text, const std::string& chooserTitle) {
    m_lastChooser = chooserTitle;
    if (m_ctx.settings.bridge.fail) {
        Log::Error("Text share failed");
        return;
    }
    m_ctx.shell->SetClipboardText(text);
    Log::Info("Text shared to the clipboard");
}

std::string DesktopDeviceBridge::MailtoUrl(const std::string& subject, const std::string& body,
                                           const std::string& recipient) {
    // Everything is percent-encoded (the recipient keeps its @), so no part can add fields.
    return "mailto:" + PercentEncode(recipient, "@") + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

void DesktopDeviceBridge::SendMail(const std::string& subject, const std::string& body,
                                   const std::string& recipient, const std::string& chooserTitle) {
    m_lastChooser = chooserTitle;
    if (m_ctx.settings.bridge.fail) {
        Log::Error("Mail window failed");
        return;
    }
    m_ctx.shell->OpenUrl(MailtoUrl(subject, body, recipient));
}

}  // namespace lb
