/*
 * Writes attribution events to the context's event log under the sdk name "attribution", or only
 * warns when failure is configured.
 */
#include "sdk/attribution/DesktopAttribution.h"

#include "engine/log/Log.h"
#include "sdk/core/CappedJson.h"
#include "sdk/core/SdkContext.h"

namespace lb {

void DesktopAttribution::TrackEvent(const std::string& name,
                                    const std::map<std::string, std::string>& values) {
    if (m_ctx.settings.attribution.fail) {
        Log::Warning("Attribution event not sent: " + ValidUtf8(name));
        return;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The map iterates in key order, so parameters are added sorted by name.
    for (const auto& [k, v] : values)
        params[ValidUtf8(k)] = ValidUtf8(v);
    m_ctx.AppendEvent("attribution", name, std::move(params));
}

}  // namespace lb
