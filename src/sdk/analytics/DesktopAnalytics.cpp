/*
 * Turns analytics calls into JSON objects and hands them to the context's event log. Both LogEvent
 * forms end in the typed one, which applies the collection switch first and the configured failure
 * second. The dependency check reads its answer from the settings and delivers it later through
 * the context.
 */
#include "sdk/analytics/DesktopAnalytics.h"

#include <cmath>

#include "engine/log/Log.h"
#include "sdk/core/CappedJson.h"
#include "sdk/core/SdkContext.h"

namespace lb {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new status is left out.
    return "UnavailableOther";
}

void DesktopAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    const auto& c = m_ctx.settings.analytics;
    // A configured failure wins over a decline when both are set. The status is fixed now, so
    // later changes to the settings do not alter the pending answer.
    const DependencyStatus status = c.fail      ? DependencyStatus::UnavailableOther
                                    : c.decline ? DependencyStatus::UnavailableMissing
                                                : DependencyStatus::Available;
    m_ctx.AnswerLater(c.slowSeconds, [onDone = std::move(onDone), status] {
        if (onDone)
            onDone(status);
    });
}

void DesktopAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                const std::string& value) {
    // The explicit vector type selects the typed overload, so text events follow the same checks.
    LogEvent(name, std::vector<AnalyticsParameter>{{parameter, value}});
}

void DesktopAnalytics::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
    // Comes before the failure check, so events dropped while collection is off leave no warning.
    if (!m_enabled)
        return;
    if (m_ctx.settings.analytics.fail) {
        Log::Warning("Analytics event not sent: " + ValidUtf8(name));
        return;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) {
        // Text is made valid UTF-8 because the JSON library throws on invalid bytes when it
        // serializes. A repeated name reuses its slot: the last value wins, at the first one's
        // position.
        auto& slot = params[ValidUtf8(p.name)];
        if (auto* s = std::get_if<std::string>(&p.value))
            slot = ValidUtf8(*s);
        else if (auto* i = std::get_if<int64_t>(&p.value))
            slot = *i;
        else if (double d = std::get<double>(p.value); std::isfinite(d))
            slot = d;
        else
            slot = nullptr;  // JSON has no NaN or infinity
    }
    m_ctx.AppendEvent("analytics", name, std::move(params));
}

}  // namespace lb
