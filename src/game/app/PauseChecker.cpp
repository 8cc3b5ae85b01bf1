/*
 * Turns focus changes into a light interstitial request, timing the absence from the loss of focus
 * to the return.
 */
#include "game/app/PauseChecker.h"

namespace lb {

void PauseChecker::OnApplicationFocus(bool hasFocus) {
    const bool adShowing = hooks.isAdShowing && hooks.isAdShowing();
    if (!hasFocus) {
        m_pauseTime = adShowing ? 0 : (hooks.nowTime ? hooks.nowTime() : 0);
        return;
    }
    // Lost at 100 and back at 110 qualifies; back at 109 does not.
    if (!adShowing && m_pauseTime >= 1 && hooks.nowTime &&
        hooks.nowTime() - m_pauseTime >= kAwaySeconds) {
        if (hooks.showLightInterstitial)
            hooks.showLightInterstitial();
        return;
    }
    if (hooks.setAdShowing)
        hooks.setAdShowing(false);
}

}  // namespace lb
