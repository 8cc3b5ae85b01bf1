/*
 * Gives the game a few system services by way of the SDK's device bridge, Android intents and the
 * share plugin. Text sharing and mail each fill an Intent and pass it to StartChooser, which uses
 * the activity stored by Awake; picture sharing goes to the plugin instead. Without the SDK the
 * version and country fall back on the engine's values.
 */
#include "game/services/native/KWNative.h"

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/services/config/Define.h"
#include "sdk/Sdk.h"
#include "sdk/bridge/DeviceBridge.h"
#include "sdk/share/SharePlugin.h"

namespace lb {

void KWNative::Awake() {
    KWSingleton<KWNative>::Awake();
    if (!alive())
        return;  // a second copy, gone already
    // Without the SDK the activity stays null, and StartChooser then only logs a warning.
    if (Sdk* sdk = Sdk::Find())
        activity = sdk->bridge().currentActivity();
}

bool KWNative::IsLowMemory() {
    // The limit itself is not low: 899 counts as low memory, 900 does not.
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

void KWNative::scheduleLocalNotification(const std::string&, int, int) {}

void KWNative::cancelLocalNotification(int) {}

std::shared_ptr<Sprite> KWNative::Capture(const Camera& camera, int width, int height) {
    return camera.RenderToPicture(width, height);
}

void KWNative::StartChooser(const Intent& intent, const std::string& title) {
    if (!activity) {
        Log::Warning("KWNative: no activity to start a chooser from");
        return;
    }
    // The chooser makes the system offer the choice of app each time instead of going straight to
    // a stored default.
    activity->startActivity(Intent::createChooser(intent, title));
}

void KWNative::ShareTextNative(const std::string& text) {
    Intent intent;
    intent.addFlags(Intent::FLAG_GRANT_READ_URI_PERMISSION)
        .setAction(Intent::ACTION_SEND)
        .putExtra(Intent::EXTRA_TEXT, text)
        .setType("text/plain");
    StartChooser(intent, text);
}

void KWNative::PopEmailWindow(const std::string& subject, const std::string& body,
                              const std::string& recipient) {
    Intent intent;
    intent.setAction(Intent::ACTION_SEND).setType("message/rfc822");
    // Android expects the recipients as a string array, even for one address.
    intent.putExtra(Intent::EXTRA_EMAIL, std::vector<std::string>{recipient})
        .putExtra(Intent::EXTRA_SUBJECT, subject)
        .putExtra(Intent::EXTRA_TEXT, body);
    StartChooser(intent, "Send email");
}

void KWNative::ShareImageNative(const std::string& text, const std::string& path) {
    Sdk* sdk = Sdk::Find();
    if (!sdk) {
        Log::Warning("Share is not available");
        return;
    }
    sdk->share().ShareFile(path, text);
}

bool KWNative::IsFacebookAppInstalled() {
    Sdk* sdk = Sdk::Find();
    if (!sdk)
        return false;
    // Asked afresh because this method is static and has no instance whose activity it could use.
    std::shared_ptr<Activity> current = sdk->bridge().currentActivity();
    if (!current)
        return false;
    const std::string& wanted = Define::Get().FACEBOOK_PACKAGE_ID;
    const std::vector<PackageInfo> packages = current->getPackageManager().getInstalledPackages(0);
    for (size_t i = 0; i < packages.size(); ++i)
        if (packages[i].packageName == wanted)
            return true;
    return false;
}

}  // namespace lb
