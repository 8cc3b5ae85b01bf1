#pragma once
// BannerRoom: moves the play state's top bar down out of the way of the top banner.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace lb::screens {

/// On the top bar's group: at its first run asks the advertising controller for the banner's
/// height in pixels (0 when banners are switched off) and keeps the group's pictures and
/// texts below a banner of that height at the top of the screen, moving the group down by
/// no more than that takes, whatever the screen's scale.
class BannerRoom : public Component {
public:
    void Start() override;
    void LateUpdate() override;
    /// How far the group is moved down, in world units.
    float shift() const { return m_shift; }

private:
    /// The highest point of the group's drawn content at its laid-out place.
    float ContentTop() const;

    int m_pixels = 0;
    float m_shift = 0;
    Vec2 m_home;
};

}  // namespace lb::screens
