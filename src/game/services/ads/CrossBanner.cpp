/*
 * Rotates promotional pictures and opens the link that belongs to the one on show. Start draws the
 * first picture and launches a loop that calls ChangeBanner after each wait. The picture change
 * and the tap listener both find the current picture through m_prevBannerIndex, which Show keeps
 * up to date.
 */
#include "game/services/ads/CrossBanner.h"

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/RandomSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/Sdk.h"
#include "sdk/analytics/Analytics.h"

namespace lb {

void CrossBanner::Start() {
    const int count = int(m_spriteBanner.size());
    if (count == 0) {
        // Nothing to show and nothing to change to.
        if (m_imageBanner)
            m_imageBanner->gameObject()->SetActive(false);
        return;
    }
    Show(Random::Range(0, count));
    SetTapAction(false);
    StartCoroutine(ChangeLoop());
}

Routine CrossBanner::ChangeLoop() {
    while (true) {
        co_await WaitForSeconds{kChangeSeconds};
        ChangeBanner();
    }
}

void CrossBanner::ChangeBanner() {
    // A single picture has nothing to change to.
    if (m_spriteBanner.size() < 2 || !m_imageBanner)
        return;
    Transform* t = m_imageBanner->transform();
    // The tween may finish after this component is gone, so its callback holds a Ref and gives up
    // when that turns null.
    Ref<CrossBanner> self(this);
    Tweens::ScaleY(t, 0, kSquashSeconds).OnComplete([self] {
        CrossBanner* banner = self.get();
        if (!banner)
            return;
        std::vector<int> others;
        for (int i = 0; i < int(banner->m_spriteBanner.size()); ++i)
            if (i != banner->m_prevBannerIndex)
                others.push_back(i);
        // With four pictures and index 2 on show, others is {0, 1, 3}; drawing position 2 gives
        // picture 3.
        banner->Show(others[size_t(Random::Range(0, int(others.size())))]);
        banner->SetTapAction(true);
    });
    // Delayed by the squash's own length, so that growing starts once the height is 0.
    Tweens::ScaleY(t, 1, kSquashSeconds).SetDelay(kSquashSeconds);
}

void CrossBanner::Show(int index) {
    m_prevBannerIndex = index;
    if (m_imageBanner)
        m_imageBanner->SetSprite(m_spriteBanner[size_t(index)]);
}

std::string CrossBanner::LinkOf(int index) const {
    return index >= 0 && index < int(m_linkBanner.size()) ? m_linkBanner[size_t(index)] : "";
}

void CrossBanner::SetTapAction(bool logged) {
    if (!m_buttonBanner)
        return;
    Ref<CrossBanner> self(this);
    // SetTapAction runs again after each change; without this, listeners would pile up and one tap
    // would open the link several times.
    m_buttonBanner->onClick.RemoveAllListeners();
    m_buttonBanner->onClick.AddListener([self, logged] {
        CrossBanner* banner = self.get();
        if (!banner)
            return;
        const std::string link = banner->LinkOf(banner->m_prevBannerIndex);
        if (logged)
            Sdk::Get().analytics().LogEvent("BannerEvent", "OpenUrl", link);
        if (!link.empty())
            Application::OpenURL(link);
    });
}

}  // namespace lb
