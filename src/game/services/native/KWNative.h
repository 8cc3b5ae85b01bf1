#pragma once
// KWNative: the game's bridge to the device: locale country, sharing a picture, device facts.

#include <string>
#include <string_view>

#include "game/corelib/KWSingleton.h"

namespace lb {

/// The single-instance bridge to the system's own services, over the SDK's device bridge and
/// share plugin.
class KWNative : public KWSingleton<KWNative> {
public:
    /// The name of the object the accessor creates.
    static constexpr std::string_view TypeName() { return "KWNative"; }

    /// True when the device has less than 900 MB of memory.
    static bool IsLowMemory();
    /// The operating system's release.
    std::string OSVersion() const;
    /// The country code of the device's default locale, as the system gives it.
    std::string UserLocaleCountryCode() const;
    /// Hands the file at `path` and `text` to the share plugin.
    void ShareImageNative(const std::string& text, const std::string& path);
    /// Offers `text` to other apps through a chooser titled with the text itself.
    void ShareTextNative(const std::string& text);
    /// Opens a mail to `recipient` through a chooser titled "Send email".
    void PopEmailWindow(const std::string& subject, const std::string& body,
                        const std::string& recipient);
};

}  // namespace lb
