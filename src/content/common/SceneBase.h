#pragma once
// SceneBase: what every scene starts with - its camera, its root canvas over a full-screen
// background and, for scenes that take presses, an event system and a ray caster.

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace lb {
class Camera;
class EventSystem;
class GraphicRaycaster;
class Transform;
}  // namespace lb

namespace lb::content {

/// How a scene's base looks and whether it takes presses.
struct SceneLook {
    /// Stretched over the whole reference area, under everything else.
    SpriteRef background;
    /// The camera's clear colour, seen where the window is wider or taller than the canvas.
    Color clearColor = Color::Hex(0x0B0D1E);
    /// With true, the scene gets an event system and its canvas a ray caster.
    bool takesPresses = false;
};

/// The parts AddSceneBase made.
struct SceneBase {
    Camera* camera = nullptr;               ///< on "Main Camera", tagged MainCamera
    EventSystem* events = nullptr;          ///< on "EventSystem"; null without presses
    Transform* canvas = nullptr;            ///< the root "Canvas"; its first child the background
    GraphicRaycaster* raycaster = nullptr;  ///< on the canvas; null without presses
};

/// Adds, in this order, the camera, the event system (when it takes presses) and the root
/// canvas with its "Background" image.
SceneBase AddSceneBase(const SceneLook& look);

}  // namespace lb::content
