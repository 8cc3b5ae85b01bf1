/*
 * Creates UI objects with their place, size and one graphic component set, and re-anchors placed
 * objects to a point of their parent. AddLabel goes through AddText and then turns wrapping off,
 * so translation, shrinking and ray-cast behaviour are decided in one place.
 */
#include "content/common/UiElements.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/corelib/StringTable.h"

namespace lb::content {

Image* AddImage(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, SpriteRef sprite,
                Color color, bool raycast) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->SetAnchoredPosition(pos);
    go->rectTransform()->SetSizeDelta(size);
    auto* image = go->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->raycastTarget = raycast;
    return image;
}

Text* AddText(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize, uint32_t rgb, FontStyle style,
              TextAnchor anchor) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->SetAnchoredPosition(pos);
    go->rectTransform()->SetSizeDelta(size);
    auto* t = go->AddComponent<Text>();
    t->SetText(Tr(text));
    t->fontSize = fontSize;
    // Translations run longer or shorter than the English a box was sized for.
    t->bestFit = true;
    // The floor is half the size but not under 10, and the outer min keeps it from exceeding the
    // size itself: 30 gives 15, 16 gives 10, 8 stays 8.
    t->minFontSize = std::min(fontSize, std::max(10.0f, fontSize * 0.5f));
    t->fontStyle = style;
    t->alignment = anchor;
    t->SetColor(Color::Hex(rgb));
    t->raycastTarget = false;
    return t;
}

Text* AddLabel(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
               const std::string& text, float fontSize, uint32_t rgb, FontStyle style,
               TextAnchor anchor) {
    Text* t = AddText(name, parent, pos, size, text, fontSize, rgb, style, anchor);
    t->horizontalWrap = false;
    return t;
}

void Pin(GameObject* go, Vec2 anchor, Vec2 parentReference) {
    RectTransform* rt = go ? go->rectTransform() : nullptr;
    if (!rt)
        return;
    // Only the minimum anchor is read, so both anchors must coincide beforehand. From (0.5, 0.5)
    // to (0.5, 1) on 640 x 1136 the shift is (0, 568), which turns y 530 into -38.
    const Vec2 from = rt->anchorMin();
    const Vec2 shift{(anchor.x - from.x) * parentReference.x,
                     (anchor.y - from.y) * parentReference.y};
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(rt->anchoredPosition() - shift);
}

}  // namespace lb::content
