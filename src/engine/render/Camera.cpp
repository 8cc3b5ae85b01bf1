/*
 * Converts between world units and screen pixels with one uniform scale around the camera's
 * position, and renders the camera's view off screen. Both conversions share pixelsPerUnit, so
 * they undo each other, while the picture is framed from the camera's own size and never consults
 * the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRender.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/UiDrawList.h"

namespace lb {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Engine::Get().FindObjectsOfType<Camera>()) {
        if (c->gameObject()->CompareTag("MainCamera"))
            return c;
        // Kept only as a fallback, as a tagged camera may still follow.
        if (!first)
            first = c;
    }
    return first;
}

Vec2 Camera::screenSize() const {
    const Device& d = Engine::Get().device();
    return {static_cast<float>(d.screenWidth()), static_cast<float>(d.screenHeight())};
}

float Camera::pixelsPerUnit() const {
    const Vec2 s = screenSize();
    const float h = orthographicSize * 2;
    const float w = h * aspect;
    // A size or aspect that is not positive gives 1, which avoids dividing by zero here.
    if (h <= 0 || w <= 0)
        return 1;
    // The tighter axis decides: a 640 x 1136 view on a 1280 x 1136 screen gives min(2, 1) = 1, so
    // 1280 units show across.
    return std::min(s.x / w, s.y / h);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
    const Vec2 s = screenSize();
    const float k = pixelsPerUnit();
    const Vec3 c = transform()->position();
    return {c.x + (p.x - s.x / 2) / k, c.y + (p.y - s.y / 2) / k, c.z + p.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    const Vec2 s = screenSize();
    const float k = pixelsPerUnit();
    const Vec3 c = transform()->position();
    return {s.x / 2 + (w.x - c.x) * k, s.y / 2 + (w.y - c.y) * k, w.z - c.z};
}

}  // namespace lb

namespace lb {

std::shared_ptr<Sprite> Camera::RenderToPicture(int width, int height) const {
    Engine& engine = Engine::Get();
    // The cast also gives null when there is no backend at all.
    auto* renderer = dynamic_cast<OffscreenRenderer*>(engine.renderBackend());
    if (!renderer) {
        Log::Warning("Camera: rendering into a picture needs a renderer");
        return nullptr;
    }
    DrawList list;
    BuildDrawList(engine, list);
    list.clearColor = backgroundColor;
    list.viewSize = {orthographicSize * 2 * aspect, orthographicSize * 2};
    // The draw list is in world units around the origin; the camera may look elsewhere.
    const Vec3 at = transform()->position();
    // Shifts the commands instead of the view: with the camera at x 100, an image at 150 lands at
    // 50. Only this local list changes, not the objects.
    if (at.x != 0 || at.y != 0)
        for (DrawCommand& cmd : list.commands)
            cmd.world = Affine2{1, 0, 0, 1, -at.x, -at.y} * cmd.world;
    return renderer->RenderToPicture(list, width, height);
}

}  // namespace lb
