#pragma once
// DesktopAnalytics: analytics events appended to <data dir>/analytics.jsonl.

#include "sdk/analytics/Analytics.h"

namespace lb {

struct SdkContext;

/// Writes one JSON line per event (time, sdk, name, parameters) and sends nothing anywhere.
/// Collection starts switched on; events logged while it is off are dropped.
class DesktopAnalytics final : public Analytics {
public:
    explicit DesktopAnalytics(SdkContext& ctx) : m_ctx(ctx) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { m_enabled = enabled; }
    void LogEvent(const std::string& name, const std::string& parameter,
                  const std::string& value) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    bool collectionEnabled() const { return m_enabled; }

private:
    SdkContext& m_ctx;
    bool m_enabled = true;
};

}  // namespace lb
