#pragma once
// DesktopAttribution: attribution events appended to <data dir>/analytics.jsonl.

#include "sdk/attribution/Attribution.h"

namespace lb {

struct SdkContext;

/// Writes one JSON line per event (time, sdk "attribution", name, parameters).
class DesktopAttribution final : public Attribution {
public:
    explicit DesktopAttribution(SdkContext& ctx) : m_ctx(ctx) {}
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& values) override;

private:
    SdkContext& m_ctx;
};

}  // namespace lb
