#pragma once
// Camera: the orthographic view of the world that the screen shows.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace lb {

/// An orthographic camera looking down the z axis from its object's position. The visible
/// world is at least `orthographicSize` * 2 high and `aspect` times that wide, scaled
/// uniformly to fit the screen and centred; a screen of another shape shows more world on its
/// spare sides, as the canvases, which fill the screen, do.
class Camera final : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 568;
    /// Visible width over height of the framed area (the reference canvas's 640 / 1136).
    float aspect = 640.0f / 1136.0f;
    /// The colour the screen is cleared to.
    Color backgroundColor = Color::Hex(0x0B0D1E);

    /// The camera tagged "MainCamera", else the first camera, among the active ones; or null.
    static Camera* main();

    /// World point under a screen point (pixels, y up from the bottom); z is the camera's z
    /// plus the given z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Screen point (pixels, y up) of a world point; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;
    /// Renders what this camera sees, once, into a new `width` x `height` picture off screen
    /// (its view fitted and centred, spare sides in the background colour). Null without a
    /// render backend that can draw off screen (headless engines), or when the render fails.
    std::shared_ptr<Sprite> RenderToPicture(int width, int height) const;

private:
    Vec2 screenSize() const;
};

}  // namespace lb
