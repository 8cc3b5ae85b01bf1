#include "content/screens/BannerRoom.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "game/services/ads/AdsManager.h"

namespace lb::screens {

void BannerRoom::Start() {
    if (RectTransform* rt = rectTransform())
        m_home = rt->anchoredPosition();
    if (AdsManager* ads = AdsManager::Instance())
        m_pixels = ads->GetBannerHeight();
    LateUpdate();
}

void BannerRoom::LateUpdate() {
    Camera* camera = Camera::main();
    RectTransform* rt = rectTransform();
    if (!camera || !rt || m_pixels <= 0)
        return;
    const float ppu = camera->pixelsPerUnit();
    const float room = ppu > 0 ? float(m_pixels) / ppu : 0;
    if (room == m_room)
        return;
    m_room = room;
    rt->SetAnchoredPosition(m_home - Vec2{0, room});
}

}  // namespace lb::screens
