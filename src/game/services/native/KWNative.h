#pragma once
// KWNative: the game's bridge to the system: device facts, sharing a text or a picture, the
// support mail, rendering a camera into a picture, and a check for an installed app.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "game/corelib/KWSingleton.h"

namespace lb {

class Activity;
class Camera;
class Intent;

/// The single-instance bridge to the system's own services, over the SDK's device bridge and
/// share plugin. Kept across scene loads.
class KWNative : public KWSingleton<KWNative> {
public:
    /// The name of the object the accessor creates.
    static constexpr std::string_view TypeName() { return "KWNative"; }

    /// The activity the choosers start from, fetched once when the instance is created.
    std::shared_ptr<Activity> activity;

    /// The single-instance creation step, then the activity is fetched.
    void Awake() override;

    /// True when the device has less than 900 MB of memory.
    static bool IsLowMemory();
    /// The operating system's release.
    std::string OSVersion() const;
    /// The country code of the device's default locale, as the system gives it.
    std::string UserLocaleCountryCode() const;
    /// Local notifications have no behaviour on this system; nothing is scheduled.
    void scheduleLocalNotification(const std::string& message, int interval, int tag);
    /// Local notifications have no behaviour on this system; nothing is cancelled.
    void cancelLocalNotification(int tag);
    /// Renders `camera` once into a new `width` x `height` picture off screen; its pixels are
    /// read back (a drawing uploads them when first drawn). Null when it cannot be rendered.
    std::shared_ptr<Sprite> Capture(const Camera& camera, int width, int height);
    /// Offers `text` to other apps through a chooser titled with the text itself.
    void ShareTextNative(const std::string& text);
    /// Hands the file at `path` and `text` to the share plugin (no type, subject or target).
    void ShareImageNative(const std::string& text, const std::string& path);
    /// Opens a mail to `recipient` through a chooser titled "Send email".
    void PopEmailWindow(const std::string& subject, const std::string& body,
                        const std::string& recipient);
    /// True when the social network's own app (its package id from the configuration) is
    /// among the installed packages.
    static bool IsFacebookAppInstalled();

private:
    /// Starts `intent` wrapped in a chooser titled `title` on the kept activity.
    void StartChooser(const Intent& intent, const std::string& title);
};

}  // namespace lb
