/*
 * Static functions that let game code ask about the device without holding on to an engine object.
 * Each device question fetches the running engine's Device again and forwards to it, so nothing is
 * cached here and a changed locale or clock shows on the next call. Quitting goes straight to the
 * engine.
 */
#include "engine/device/Application.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"

namespace lb {

namespace {
// Needs an existing engine: there is no Engine::Exists() check before Get(). References handed out
// below refer to that Device's data.
Device& D() {
    return Engine::Get().device();
}
}  // namespace

const std::filesystem::path& Application::persistentDataPath() {
    return D().persistentDataPath();
}
SystemLanguage Application::systemLanguage() {
    return D().systemLanguage();
}
const std::string& Application::systemLanguageCode() {
    return D().languageCode();
}
const std::string& Application::localeCountry() {
    return D().countryCode();
}
std::string_view Application::platform() {
    return D().platformName();
}
bool Application::OpenURL(const std::string& url) {
    return D().OpenURL(url);
}
void Application::Quit() {
    Engine::Get().RequestQuit();
}
bool Application::internetReachable() {
    return D().internetReachable();
}
int64_t Application::NowUnixSeconds() {
    return D().NowUnixSeconds();
}
double Application::NowUnixTime() {
    return D().NowUnixTime();
}

const std::string& SystemInfo::deviceUniqueIdentifier() {
    return D().deviceUniqueIdentifier();
}
const std::string& SystemInfo::advertisingIdentifier() {
    return D().advertisingIdentifier();
}
int SystemInfo::systemMemorySize() {
    return D().systemMemorySize();
}
const std::string& SystemInfo::operatingSystem() {
    return D().operatingSystem();
}
float SystemInfo::dpi() {
    return D().dpi();
}

}  // namespace lb
