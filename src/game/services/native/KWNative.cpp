#include "game/services/native/KWNative.h"

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "sdk/Sdk.h"
#include "sdk/bridge/DeviceBridge.h"
#include "sdk/share/SharePlugin.h"

namespace lb {

bool KWNative::IsLowMemory() {
    return SystemInfo::systemMemorySize() < 900;
}

std::string KWNative::OSVersion() const {
    if (Sdk* sdk = Sdk::Find())
        return sdk->bridge().OsVersion();
    return SystemInfo::operatingSystem();
}

std::string KWNative::UserLocaleCountryCode() const {
    if (Sdk* sdk = Sdk::Find())
        return sdk->bridge().LocaleCountryCode();
    return Application::localeCountry();
}

void KWNative::ShareImageNative(const std::string& text, const std::string& path) {
    Sdk* sdk = Sdk::Find();
    if (!sdk) {
        Log::Warning("Share is not available");
        return;
    }
    sdk->share().ShareFile(path, text);
}

void KWNative::ShareTextNative(const std::string& text) {
    if (Sdk* sdk = Sdk::Find())
        sdk->bridge().ShareText(text, text);
}

void KWNative::PopEmailWindow(const std::string& subject, const std::string& body,
                              const std::string& recipient) {
    if (Sdk* sdk = Sdk::Find())
        sdk->bridge().SendMail(subject, body, recipient, "Send email");
}

}  // namespace lb
