/*
 * Picks a load's result from checks in order of priority, where an earlier cause hides a later one
 * and a random draw comes last.
 */
#include "sdk/ads/AdLoadOutcome.h"

#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkContext.h"

namespace lb {

int AdLoadOutcome::Decide(const AdStandInSettings& s, const SdkContext& ctx) {
    if (!ctx.NetworkReachable())
        return AdMediation::kErrorNoNetwork;
    if (s.control.fail)
        return AdMediation::kErrorInternal;
    if (s.control.decline)
        return AdMediation::kErrorNoFill;
    if (s.fill >= 1)
        return 0;
    std::lock_guard lock(m_mutex);
    // With fill 0.7, a draw of 0.69 delivers an ad and 0.70 does not.
    return std::uniform_real_distribution<double>(0, 1)(m_rng) < s.fill ? 0
                                                                        : AdMediation::kErrorNoFill;
}

}  // namespace lb
