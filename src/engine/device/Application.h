#pragma once
// Application and SystemInfo: static access to the running engine's device facts.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/device/Locale.h"

namespace lb {

/// The app's side of the device: folders, language, addresses, quitting, the wall clock.
struct Application {
    /// The persistent data folder.
    static const std::filesystem::path& persistentDataPath();
    /// The system language as the platform's enumeration names it.
    static SystemLanguage systemLanguage();
    /// The system language's lower-case code: "ko".
    static const std::string& systemLanguageCode();
    /// The locale's upper-case country code: "KR".
    static const std::string& localeCountry();
    /// "Linux" or "Android".
    static std::string_view platform();
    /// Opens an address in the system's browser or store; true when handed over.
    static bool OpenURL(const std::string& url);
    /// Asks the main loop to end.
    static void Quit();
    /// Whether the network can be reached.
    static bool internetReachable();
    /// The wall clock in whole Unix seconds (moves with stepped time when driven).
    static int64_t NowUnixSeconds();
    /// The wall clock in Unix seconds with the fraction.
    static double NowUnixTime();
};

/// The machine's side of the device: identity, memory, system, screen density.
struct SystemInfo {
    /// A random UUID kept for this installation.
    static const std::string& deviceUniqueIdentifier();
    /// The identifier advertising networks know this device by.
    static const std::string& advertisingIdentifier();
    /// Total system memory in megabytes.
    static int systemMemorySize();
    /// The kernel's name, release and machine.
    static const std::string& operatingSystem();
    /// Screen dots per inch.
    static float dpi();
};

}  // namespace lb
