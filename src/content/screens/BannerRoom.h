#pragma once
// BannerRoom: moves the play state's top bar down out of the way of the top banner.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace lb::screens {

/// On the top bar's group: at its first run asks the advertising controller for the
/// banner's height in pixels (0 when banners are switched off) and keeps the group that many
/// pixels, in world units, below its laid-out place, following the screen's scale.
class BannerRoom : public Component {
public:
    void Start() override;
    void LateUpdate() override;
    /// The room kept, in world units.
    float room() const { return m_room; }

private:
    int m_pixels = 0;
    float m_room = 0;
    Vec2 m_home;
};

}  // namespace lb::screens
