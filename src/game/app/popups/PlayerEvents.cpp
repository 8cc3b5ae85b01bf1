/*
 * Logs events for the popups and builds the device id some of them send.
 */
#include "game/app/popups/PlayerEvents.h"

#include <cctype>

#include "engine/device/Application.h"
#include "sdk/Sdk.h"
#include "sdk/analytics/Analytics.h"

namespace lb {

void LogPlayerEvent(const std::string& name, const std::string& parameter,
                    const std::string& value) {
    if (Sdk* sdk = Sdk::Find())
        sdk->analytics().LogEvent(name, parameter, value);
}

std::string EventDeviceId() {
    std::string out;
    // The unsigned char cast is needed because tolower is undefined for a negative char; "A1-B2"
    // becomes "a1b2".
    for (char c : SystemInfo::deviceUniqueIdentifier())
        if (c != '-')
            out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace lb
