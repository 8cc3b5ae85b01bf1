#pragma once
// DeviceBridge: the system's own facts and choosers the game reaches directly.

#include <string>

namespace lb {

/// Calls into the operating system.
class DeviceBridge {
public:
    virtual ~DeviceBridge() = default;
    /// The operating system's release ("6.1.0", "13").
    virtual std::string OsVersion() const = 0;
    /// The country code of the device's default locale ("KR").
    virtual std::string LocaleCountryCode() const = 0;
    /// True when the app with that package id is installed.
    virtual bool IsAppInstalled(const std::string& packageId) const = 0;
    /// Offers `text` to other apps; the chooser is titled `chooserTitle`.
    virtual void ShareText(const std::string& text, const std::string& chooserTitle) = 0;
    /// Opens a mail to `recipient` in the user's mail app, through a chooser titled
    /// `chooserTitle`.
    virtual void SendMail(const std::string& subject, const std::string& body,
                          const std::string& recipient, const std::string& chooserTitle) = 0;
};

}  // namespace lb
