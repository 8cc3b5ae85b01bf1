/*
 * Gathers machine facts once at construction and answers later queries from the stored members.
 * Configuration overrides are applied on top of the detected values, and the two identifiers are
 * loaded from the data folder only when first asked for. The wall clock has two modes: the system
 * clock, or a fixed start plus the engine's unscaled time, which makes it follow stepped frames.
 */
#include "engine/device/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/device/DataDirs.h"
#include "engine/device/DeviceId.h"
#include "engine/log/Log.h"

namespace lb {

namespace {
// Total memory from /proc/meminfo, else from the page count and page size, else 0. The file gives
// kilobytes, so 4096000 becomes 4000 MB.
int ReadMemoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0)
            continue;
        // Skips the nine characters of "MemTotal:"; the stream extraction then passes over the
        // padding.
        std::istringstream fields(line.substr(9));
        long long kb = 0;
        if (fields >> kb && kb > 0)
            return int(kb / 1024);
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGE_SIZE);
    // Widened before multiplying, so the byte count does not overflow where long has 32 bits.
    return pages > 0 && size > 0 ? int((long long)pages * size / (1024 * 1024)) : 0;
}

std::string ReadOperatingSystem() {
    utsname u{};
    if (::uname(&u) != 0)
        return "Unknown";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

// Reads 0 while no engine exists, so the stepped clock then stands at its start value.
double EngineUnscaledTime() {
    return Engine::Exists() ? Engine::Get().time().unscaledTime : 0.0;
}
}  // namespace

Device::Device(const EngineConfig& config)
    : m_dataDir(config.dataDir.empty() ? DefaultDataDir() : config.dataDir),
      m_width(config.screenWidth),
      m_height(config.screenHeight),
      m_dpi(config.dpi),
      m_locale(LocaleFromEnvironment([](const char* name) { return std::getenv(name); })),
      m_memoryMB(ReadMemoryMB()),
      m_os(ReadOperatingSystem()),
      m_clockStart(config.steppedClock) {
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
    if (ec)
        Log::Error("Device: could not create the data folder (" + ec.message() + ")");
    // Runs before the country override, since a locale such as "ko_KR" also sets the country and
    // the separate setting must win.
    if (!config.language.empty() && !SetLocale(config.language))
        Log::Warning("Device: ignored the language override " + config.language);
    if (!config.country.empty()) {
        // The "xx" only gives the parser a language to accept; just the country is taken from the
        // result.
        auto parts = ParseLocale("xx_" + config.country);
        if (parts && !parts->country.empty())
            m_locale.country = parts->country;
        else
            Log::Warning("Device: ignored the country override " + config.country);
    }
}

Device::~Device() = default;

bool Device::SetLocale(std::string_view locale) {
    auto parts = ParseLocale(locale);
    if (!parts)
        return false;
    // The script is replaced even when the new name has none, so an old "Hant" cannot linger
    // beside another language.
    m_locale.language = parts->language;
    m_locale.script = parts->script;
    if (!parts->country.empty())
        m_locale.country = parts->country;
    return true;
}

// Kept in memory after the first call, so the identifier stays the same for this run even if it
// could not be stored.
const std::string& Device::deviceUniqueIdentifier() {
    if (!m_deviceId)
        m_deviceId = LoadOrCreateDeviceId(m_dataDir / "device-id");
    return *m_deviceId;
}

const std::string& Device::advertisingIdentifier() {
    if (!m_advertisingId)
        m_advertisingId = LoadOrCreateDeviceId(m_dataDir / "advertising-id");
    return *m_advertisingId;
}

std::string_view Device::platformName() const {
#ifdef __ANDROID__
    return "Android";
#else
    return "Linux";
#endif
}

bool Device::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Error("OpenURL: no address given");
        return false;
    }
    if (m_urlOpener && m_urlOpener(url))
        return true;
    Log::Warning(m_urlOpener ? "OpenURL: the address could not be opened: " + url
                             : "OpenURL: nothing on this device opens addresses: " + url);
    if (m_urlFailed)
        m_urlFailed(url);
    return false;
}

void Device::Quit() {
    if (Engine::Exists())
        Engine::Get().RequestQuit();
}

double Device::NowUnixTime() const {
    if (m_clockStart) {
        // Whole microseconds: float frame steps must not leave 9.9999999 s after 10 s.
        const double elapsed = std::round((EngineUnscaledTime() - m_clockBase) * 1e6) / 1e6;
        // With a start of 1000 and a base of 5, an unscaled time of 15 reads 1010.
        return double(*m_clockStart) + elapsed;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

int64_t Device::NowUnixSeconds() const {
    // Floor rather than truncation, so times before 1970 also round down: -0.5 gives -1.
    return int64_t(std::floor(NowUnixTime()));
}

void Device::SetSteppedClock(std::optional<int64_t> unixSeconds) {
    m_clockStart = unixSeconds;
    // Elapsed time counts from this moment; without the new base the clock would jump ahead by the
    // engine time already passed.
    m_clockBase = EngineUnscaledTime();
}

}  // namespace lb
