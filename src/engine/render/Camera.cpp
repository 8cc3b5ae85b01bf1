#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"

namespace lb {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Engine::Get().FindObjectsOfType<Camera>()) {
        if (c->gameObject()->CompareTag("MainCamera"))
            return c;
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
    if (h <= 0 || w <= 0)
        return 1;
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
