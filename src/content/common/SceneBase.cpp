/*
 * Builds the objects a scene stands on and returns pointers to the parts that callers go on to
 * use. The event system and the ray caster are made under the same flag, so both are there or both
 * are null.
 */
#include "content/common/SceneBase.h"

#include "content/common/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace lb::content {

SceneBase AddSceneBase(const SceneLook& look) {
    SceneBase base;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    base.camera = cam->AddComponent<Camera>();
    base.camera->backgroundColor = look.clearColor;

    if (look.takesPresses)
        base.events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* root = GameObject::CreateUI("Canvas");
    const auto* canvas = root->AddComponent<Canvas>();
    if (look.takesPresses)
        base.raycaster = root->AddComponent<GraphicRaycaster>();
    base.canvas = root->transform();
    // Created before the caller can add anything to the canvas, so it is the first child and lies
    // under the rest.
    Image* background =
        AddImage("Background", base.canvas, {0, 0}, canvas->referenceResolution, look.background);
    background->rectTransform()->Stretch();
    return base;
}

}  // namespace lb::content
