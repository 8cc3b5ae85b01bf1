#pragma once
// Device: facts about the machine and the app's folders.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/Locale.h"

namespace lb {

struct EngineConfig;

/// The device facts game code reads: language, country, memory, screen, the data folder, a
/// unique id, and the wall clock (which moves with stepped time when the engine is driven).
class Device {
public:
    /// Reads the machine's facts and applies the configuration's overrides.
    explicit Device(const EngineConfig& config);
    ~Device();

    /// The persistent data folder (created if missing).
    const std::filesystem::path& persistentDataPath() const { return m_dataDir; }
    /// Screen size in pixels.
    int screenWidth() const { return m_width; }
    int screenHeight() const { return m_height; }
    /// Sets the screen size (the platform, on a window resize).
    void SetScreenSize(int w, int h) { m_width = w, m_height = h; }
    /// Screen dots per inch (from the configuration until the platform sets the real figure).
    float dpi() const { return m_dpi; }
    /// Sets the screen density (the platform, once it knows the display).
    void SetDpi(float dpi) { m_dpi = dpi; }

    /// The system language's lower-case code: "ko".
    const std::string& languageCode() const { return m_locale.language; }
    /// The locale's upper-case country code: "KR".
    const std::string& countryCode() const { return m_locale.country; }
    /// The system language as the platform's enumeration names it.
    SystemLanguage systemLanguage() const { return ToSystemLanguage(m_locale); }
    /// Pretends another locale (tests): `locale` as "ko_KR" or "zh-Hant"; the country is kept
    /// when `locale` names none. False (nothing changes) when it names no language.
    bool SetLocale(std::string_view locale);

    /// Total system memory in megabytes.
    int systemMemorySize() const { return m_memoryMB; }
    /// Pretends another memory size (tests).
    void SetSystemMemorySize(int megabytes) { m_memoryMB = megabytes; }
    /// A random UUID made on first use and kept in `<data dir>/device-id`.
    const std::string& deviceUniqueIdentifier();
    /// The advertising identifier: on a desktop a random UUID of its own, kept in
    /// `<data dir>/advertising-id` (never the device's identifier).
    const std::string& advertisingIdentifier();
    /// "Linux", or "Android" on Android.
    std::string_view platformName() const;
    /// The kernel's name, release and machine: "Linux 6.1.0 x86_64".
    const std::string& operatingSystem() const { return m_os; }

    /// Hands `url` to the installed opener. True when opened; when it is not (no opener, or
    /// the opener refused or failed) the failure is logged and the failure handler is told.
    bool OpenURL(const std::string& url);
    /// The platform's way to open an address (a browser, the store); null removes it.
    void SetUrlOpener(std::function<bool(const std::string&)> opener) {
        m_urlOpener = std::move(opener);
    }
    /// Called with the address each time OpenURL fails (the screen says so); null removes it.
    void SetUrlFailureHandler(std::function<void(const std::string&)> handler) {
        m_urlFailed = std::move(handler);
    }
    /// Asks the engine's main loop to end.
    void Quit();

    /// Whether the network can be reached (set by the platform or tests; default true).
    bool internetReachable() const { return m_reachable; }
    /// Sets whether the network can be reached (platform, tests).
    void SetInternetReachable(bool reachable) { m_reachable = reachable; }

    /// The wall clock in whole Unix seconds.
    int64_t NowUnixSeconds() const;
    /// The wall clock in Unix seconds with the fraction.
    double NowUnixTime() const;
    /// From now on the wall clock reads `unixSeconds` and moves with the engine's unscaled
    /// time (none: the real clock again).
    void SetSteppedClock(std::optional<int64_t> unixSeconds);
    /// True while the wall clock moves with stepped time.
    bool clockIsStepped() const { return m_clockStart.has_value(); }

private:
    std::filesystem::path m_dataDir;
    int m_width = 540, m_height = 960;
    float m_dpi = 160;
    LocaleParts m_locale;
    int m_memoryMB = 0;
    std::string m_os;
    std::optional<std::string> m_deviceId;
    std::optional<std::string> m_advertisingId;
    std::function<bool(const std::string&)> m_urlOpener;
    std::function<void(const std::string&)> m_urlFailed;
    bool m_reachable = true;
    std::optional<int64_t> m_clockStart;
    double m_clockBase = 0;  // engine unscaled time when the stepped clock was set
};

}  // namespace lb
