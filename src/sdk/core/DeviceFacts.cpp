/*
 * Passes each question on to the running engine's device object and keeps nothing between calls,
 * so callers that need a fact off the main thread must hold on to an earlier answer themselves, as
 * SdkContext does.
 */
#include "sdk/core/DeviceFacts.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"

namespace lb {

bool DeviceFacts::NetworkReachable() {
    return Engine::Get().device().internetReachable();
}

int DeviceFacts::ScreenWidth() {
    return Engine::Get().device().screenWidth();
}

int DeviceFacts::ScreenHeight() {
    return Engine::Get().device().screenHeight();
}

float DeviceFacts::Dpi() {
    return Engine::Get().device().dpi();
}

std::string DeviceFacts::LanguageCode() {
    return Engine::Get().device().languageCode();
}

std::string DeviceFacts::CountryCode() {
    return Engine::Get().device().countryCode();
}

double DeviceFacts::NowUnixSeconds() {
    return Engine::Get().device().NowUnixTime();
}

}  // namespace lb
