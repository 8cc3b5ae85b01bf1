#pragma once
// AdLoadOutcome: decides how a desktop ad load ends, from the settings and the network.

#include <mutex>
#include <random>

#include "sdk/core/SdkSettings.h"

namespace lb {

struct SdkContext;

/// Decides each load's result: no network, a forced failure, a decline or a fill draw.
/// Thread-safe.
class AdLoadOutcome {
public:
    explicit AdLoadOutcome(unsigned seed = 7) : m_rng(seed) {}
    /// 0 when the load delivers an ad, else the error code it fails with.
    int Decide(const AdStandInSettings& s, const SdkContext& ctx);
    /// Seconds the load takes.
    static double Delay(const AdStandInSettings& s) {
        return s.loadSeconds + s.control.slowSeconds;
    }

private:
    std::mutex m_mutex;
    std::mt19937 m_rng;
};

}  // namespace lb
