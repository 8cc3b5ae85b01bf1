#pragma once
// A canvas with a ray caster and an event system over a fresh engine, plus pointer helpers.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace lb::test {

class UiTest : public EngineTest {
protected:
    UiTest() {
        canvasObject = GameObject::CreateUI("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        raycaster = canvasObject->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    /// An image of `size` centred at world point `at` under `parent` (the canvas when null).
    Image* MakeImage(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::CreateUI(name, (parent ? parent : canvasObject)->transform());
        go->rectTransform()->SetSizeDelta(size);
        go->rectTransform()->SetAnchoredPosition(at);
        return go->AddComponent<Image>();
    }

    /// Screen pixels (y down, as the platform reports them) of a world point.
    Vec2 PixelsDown(Vec2 world) const { return Viewport{}.WorldToScreen(world); }
    /// Screen pixels (y up, as Input reports them) of a world point.
    Vec2 PixelsUp(Vec2 world) const {
        const Vec2 p = PixelsDown(world);
        return {p.x, 960 - p.y};
    }

    void Press(Vec2 world) {
        m_engine->input().QueuePointerDown(PixelsDown(world));
        m_engine->StepFrames(1);
    }
    void MoveTo(Vec2 world) {
        m_engine->input().QueuePointerMove(PixelsDown(world));
        m_engine->StepFrames(1);
    }
    void Release() {
        m_engine->input().QueuePointerUp();
        m_engine->StepFrames(1);
    }
    void Tap(Vec2 world) {
        Press(world);
        Release();
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace lb::test
