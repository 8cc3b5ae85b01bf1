/*
 * Holds the current language as a plain name. The constructor takes the device's language, or
 * English when that is "Unknown"; later changes must match a name from the engine's
 * system-language list.
 */
#include "sdk/localization/DesktopLocalization.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace lb {

std::vector<std::string> DesktopLocalization::KnownLanguages() {
    std::vector<std::string> out;
    // The lb:: prefix picks the enum, since the bare name here means the method. An enumerator
    // added after Vietnamese would be left out of the list and so refused.
    for (int i = int(lb::SystemLanguage::Unknown) + 1; i <= int(lb::SystemLanguage::Vietnamese);
         ++i)
        out.emplace_back(ToString(lb::SystemLanguage(i)));
    return out;
}

DesktopLocalization::DesktopLocalization() {
    m_current = SystemLanguage();
    if (m_current == "Unknown")
        m_current = "English";
}

void DesktopLocalization::SetCurrentLanguage(const std::string& name) {
    const auto known = KnownLanguages();
    if (std::find(known.begin(), known.end(), name) == known.end()) {
        Log::Warning("Localization: unknown language " + name);
        return;
    }
    m_current = name;
}

std::string DesktopLocalization::SystemLanguage() const {
    return std::string(ToString(Engine::Get().device().systemLanguage()));
}

}  // namespace lb
