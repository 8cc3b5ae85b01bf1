/*
 * Starts from "en" and "US" and replaces each part separately, so a device that names only its
 * language keeps "US" as the country.
 */
#include "game/corelib/DeviceLocale.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"

namespace lb {

DeviceLocale CurrentDeviceLocale() {
    DeviceLocale locale{"en", "US"};
    if (Engine::Exists()) {
        const Device& device = Engine::Get().device();
        if (!device.languageCode().empty())
            locale.language = device.languageCode();
        if (!device.countryCode().empty())
            locale.country = device.countryCode();
    }
    return locale;
}

}  // namespace lb
