// Fuzzes the reader of sdk.json, the settings of the SDK stand-ins: any text gives settings,
// the defaults for what is missing or wrongly typed, and waits a clock can hold.
#include "FuzzEngine.h"
#include "sdk/core/SdkSettings.h"

namespace {

// A wait the stand-ins can sleep or schedule without overflowing a clock.
bool SaneWait(double seconds) {
    return seconds >= 0 && seconds <= 24 * 3600;
}

bool SaneControl(const lb::StandInControl& c) {
    return SaneWait(c.slowSeconds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lb::fuzz::SharedEngine();
    const lb::SdkSettings s = lb::SdkSettings::FromJson(lb::fuzz::Text(data, size));
    for (const lb::AdStandInSettings* a : {&s.ads, &s.adNetwork}) {
        lb::fuzz::Check(a->fill >= 0 && a->fill <= 1);
        lb::fuzz::Check(SaneWait(a->loadSeconds) && SaneWait(a->startSeconds) &&
                        SaneControl(a->control));
    }
    for (const lb::StandInControl* c : {&s.analytics, &s.attribution, &s.social, &s.gameServices,
                                        &s.push, &s.share, &s.bridge, &s.remote, &s.localization})
        lb::fuzz::Check(SaneControl(*c));
    lb::fuzz::ForgetLog();
    return 0;
}
