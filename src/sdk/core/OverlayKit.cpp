/*
 * Builds overlay screens out of pieces that stack on one another. A caller makes a canvas first,
 * then passes its transform, or that of a piece already built, as the parent of the next one.
 * Boxes are placed by their centre relative to the parent's centre, and rounded ones get their
 * shape from a generated sprite that is sliced and tinted. Nothing is kept between calls, so
 * whoever builds a screen holds on to the pointers it needs later.
 */
#include "sdk/core/OverlayKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lb::overlay {

namespace {
// Both anchors and the pivot sit at the middle, so `pos` is an offset from the parent's centre and
// the size delta is the full size.
void Place(GameObject* go, Vec2 size, Vec2 pos) {
    RectTransform* rt = go->rectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
}
}  // namespace

SpriteRef RoundedSprite(int radius) {
    // The side is two corners plus two middle pixels that slicing can stretch: radius 24 gives 50
    // pixels.
    radius = std::clamp(radius, 1, 64);
    const int n = radius * 2 + 2;
    auto s = Sprite::Blank("overlay-rounded-" + std::to_string(radius), n, n, 255);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Distance from the nearest corner circle's centre, for the corner regions only.
            const float cx = x < radius ? radius : (x >= n - radius ? n - radius : x + 0.5f);
            const float cy = y < radius ? radius : (y >= n - radius ? n - radius : y + 0.5f);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage falls from 1 to 0 over one pixel across the arc, which smooths the edge.
            // With radius 24, the leftmost pixel of a middle row has d = 23.5 and stays opaque,
            // while the corner pixel has d of about 33.2 and is clear.
            const float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            s->rgba[(size_t(y) * n + x) * 4 + 3] = uint8_t(std::lround(a * 255));
        }
    }
    for (int& b : s->border)
        b = radius;
    return s;
}

GameObject* CreateCanvas(std::string name, int sortingOrder, Transform* parent) {
    GameObject* root = GameObject::Create(std::move(name), parent, true);
    if (!parent)
        GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->FitToReference();
    root->AddComponent<GraphicRaycaster>();
    return root;
}

GameObject* Panel(Transform* parent, std::string name, Color color, Vec2 size, Vec2 pos,
                  int radius) {
    GameObject* go = GameObject::CreateUI(std::move(name), parent);
    Place(go, size, pos);
    auto* img = go->AddComponent<Image>();
    img->SetColor(color);
    if (radius > 0) {
        // Slicing keeps the corners round at whatever size the panel has; with radius 0 the image
        // stays a plain rectangle.
        img->SetSprite(RoundedSprite(radius));
        img->SetType(Image::Type::Sliced);
    }
    return go;
}

// Returns the inner panel, which is a child of the rim: to move or remove the whole frame, act on
// the returned object's parent. The rim's radius is 2 larger so that both curves share a centre; a
// 400 x 200 panel of radius 24 gets a 404 x 204 rim of radius 26.
GameObject* FramedPanel(Transform* parent, std::string name, Color fill, Vec2 size, Vec2 pos,
                        int radius) {
    GameObject* rim =
        Panel(parent, name + "Rim", Palette::Rim(), {size.x + 4, size.y + 4}, pos, radius + 2);
    rim->GetComponent<Image>()->raycastTarget = false;
    return Panel(rim->transform(), std::move(name), fill, size, {0, 0}, radius);
}

GameObject* Backdrop(Transform* parent, Color color) {
    GameObject* go = GameObject::CreateUI("Backdrop", parent);
    go->rectTransform()->Stretch();
    go->AddComponent<Image>()->SetColor(color);
    return go;
}

Text* Label(Transform* parent, std::string name, std::string_view text, float fontSize, Color color,
            Vec2 size, Vec2 pos, bool bold, TextAnchor align) {
    GameObject* go = GameObject::CreateUI(std::move(name), parent);
    Place(go, size, pos);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->SetColor(color);
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t->alignment = align;
    // Markup in the text is shown as written, and taps pass through the label to the panel or
    // button behind it.
    t->richText = false;
    t->raycastTarget = false;
    return t;
}

std::string OneLine(std::string_view text, float fontSize, bool bold, float width) {
    const TextMeasurer& measure = TextMeasurer::Current();
    if (measure.Measure(text, fontSize, bold, false, 0).x <= width)
        return std::string(text);
    std::string cut(text);
    // Each pass removes at least one byte, so the loop ends. "Hi, you" may shrink through "Hi,
    // yo…" and "Hi, y…" to "Hi…", as the comma and space left at the end go too.
    while (!cut.empty()) {
        // Drops the last character (with its UTF-8 continuation bytes) and a space before it.
        size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80)
            --end;
        cut.erase(end);
        while (!cut.empty() && (cut.back() == ' ' || cut.back() == ','))
            cut.pop_back();
        const std::string shown = cut + "\xE2\x80\xA6";
        if (measure.Measure(shown, fontSize, bold, false, 0).x <= width)
            return shown;
    }
    // Reached when even the ellipsis alone is wider than `width`; it is returned all the same.
    return "\xE2\x80\xA6";
}

Button* PillButton(Transform* parent, std::string name, std::string_view caption, Color fill,
                   Color textColor, Vec2 size, Vec2 pos, std::function<void()> onClick) {
    GameObject* go =
        Panel(parent, std::move(name), fill, size, pos, int(std::min(size.x, size.y) / 2));
    auto* button = go->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    // One line between the rounded ends; a longer word (another language's) steps its size down.
    const float fontSize = std::min(34.0f, size.y * 0.42f);
    // The caption gives up 0.35 of the height at each end: a 300 x 80 button has a text box 244
    // wide and a font size of 33.6, which may step down to 16.8.
    Text* label = Label(go->transform(), "Caption", caption, fontSize, textColor,
                        {size.x - size.y * 0.7f, size.y}, {0, 0}, true);
    label->horizontalWrap = false;
    label->bestFit = true;
    label->minFontSize = fontSize * 0.5f;
    return button;
}

}  // namespace lb::overlay
