/*
 * Keeps a group's drawn content below a banner at the top of the screen. Start records the group's
 * unshifted position and the banner height, then LateUpdate measures each frame and moves the
 * group. Both the measuring and the placing work from that unshifted position, so the shift never
 * builds up.
 */
#include "content/screens/BannerRoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/services/ads/AdsManager.h"

namespace lb::screens {

namespace {

// Inactive children are skipped with their whole subtree; a child without a Graphic adds no height
// itself but is still searched.
void HighestGraphic(Transform* t, float& top) {
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeSelf())
            continue;
        if (auto* rt = dynamic_cast<RectTransform*>(child);
            rt && child->gameObject()->GetComponent<Graphic>()) {
            Vec2 corners[4];
            rt->GetWorldCorners(corners);
            top = std::max(top, corners[1].y);
        }
        HighestGraphic(child, top);
    }
}

}  // namespace

void BannerRoom::Start() {
    if (RectTransform* rt = rectTransform())
        m_home = rt->anchoredPosition();
    if (AdsManager* ads = AdsManager::Instance())
        m_pixels = ads->GetBannerHeight();
    LateUpdate();
}

float BannerRoom::ContentTop() const {
    float top = -std::numeric_limits<float>::infinity();
    HighestGraphic(transform(), top);
    // Adding the current shift back undoes the move. Without it, a bar moved down 30 would measure
    // as clear and spring back next frame.
    return top + m_shift;
}

void BannerRoom::LateUpdate() {
    Camera* camera = Camera::main();
    RectTransform* rt = rectTransform();
    if (!camera || !rt || m_pixels <= 0)
        return;
    const float ppu = camera->pixelsPerUnit();
    if (ppu <= 0)
        return;
    const Device& device = Engine::Get().device();
    const float screenTop =
        camera->ScreenToWorldPoint({device.screenWidth() * 0.5f, float(device.screenHeight()), 0})
            .y;
    // For example, 100 pixels at 2 pixels per unit put the banner's bottom 50 units below the
    // screen's top.
    const float bannerBottom = screenTop - float(m_pixels) / ppu;
    const float top = ContentTop();
    // Measured each frame (the screens may lay the bar out again), moved only on a change.
    const float shift = std::isfinite(top) ? std::max(0.f, top - bannerBottom) : 0;
    if (std::abs(shift - m_shift) < 0.01f)
        return;
    m_shift = shift;
    rt->SetAnchoredPosition(m_home - Vec2{0, m_shift});
}

}  // namespace lb::screens
