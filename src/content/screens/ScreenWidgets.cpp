/*
 * Builds the shared widgets by stacking images and labels under a parent and adding the component
 * that reacts to presses. In the buttons and the toggle, the background image is the root and
 * takes the press, while label, icon and caption are its children and move with it. Popups are put
 * together from PopupRoot, which brings the backdrop, and AddCard. The child names "Icon", "Card"
 * and "Backdrop" matter, because the clips and other builders find these parts by name.
 */
#include "content/screens/ScreenWidgets.h"

#include "content/draw/Sprites.h"
#include "content/game/GameEffects.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/audio/FxManager.h"

namespace lb::screens {

Button* AddPillButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                      const std::string& label, bool primary, std::function<void()> onClick) {
    Image* back = AddImage(name, parent, pos, size,
                           MakePillSprite(int(size.x), int(size.y), primary ? 0x2ED3A0 : 0x323A78),
                           Color::White(), true);
    // 36% of the height, at most 40: a height of 70 gives 25.2, while 116 would give 41.76 and is
    // capped.
    const float fontSize = std::min(size.y * 0.36f, 40.f);
    AddLabel("Label", back->transform(), {0, primary ? 2.f : 1.f}, {size.x - 20, size.y}, label,
             fontSize, primary ? 0xFFFFFF : kInk);
    auto* button = back->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

Button* AddIconButton(const std::string& name, Transform* parent, Vec2 pos, float diameter,
                      Icon icon, std::function<void()> onClick, const std::string& caption) {
    Image* disc = AddImage(name, parent, pos, {diameter, diameter}, draw::MakeRoundButtonSprite(),
                           Color::White(), true);
    AddImage("Icon", disc->transform(), {0, 2}, {diameter * 0.46f, diameter * 0.46f},
             MakeIconSprite(icon), Color::Hex(kInk));
    // Centred 14 units below the disc's lower edge: for a diameter of 88 that is y = -44 - 14 =
    // -58. The box is 40 units wider than the disc to leave room for longer words.
    if (!caption.empty())
        AddLabel("Caption", disc->transform(), {0, -diameter / 2 - 14}, {diameter + 40, 24},
                 caption, 17, kLabel, FontStyle::Normal);
    auto* button = disc->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

Toggle* AddMuteToggle(const std::string& name, Transform* parent, Vec2 pos, float diameter,
                      Icon icon, const std::string& caption) {
    Image* disc = AddImage(name, parent, pos, {diameter, diameter}, draw::MakeRoundButtonSprite(),
                           Color::White(), true);
    AddImage("Icon", disc->transform(), {0, 2}, {diameter * 0.46f, diameter * 0.46f},
             MakeIconSprite(icon), Color::Hex(kInk));
    Image* slash = AddImage("Muted", disc->transform(), {0, 2}, {diameter * 0.6f, diameter * 0.6f},
                            MakeIconSprite(Icon::Slash));
    AddLabel("Caption", disc->transform(), {0, -diameter / 2 - 14}, {diameter + 40, 24}, caption,
             17, kLabel, FontStyle::Normal);
    auto* toggle = disc->gameObject()->AddComponent<Toggle>();
    // The toggle shows its graphic while it is on, so "on" means muted.
    toggle->graphic = slash;
    toggle->targetGraphic = disc;
    return toggle;
}

GameObject* PopupRoot(const char* name, Transform* parent) {
    GameObject* root = GameObject::CreateUI(name, parent);
    root->rectTransform()->Stretch();
    // Added first, so that a card added to the root later is drawn over it.
    AddBackdrop(root->transform());
    return root;
}

GameObject* AddBackdrop(Transform* parent, float alpha) {
    GameObject* go = GameObject::CreateUI("Backdrop", parent);
    // Over the whole parent (the screen) and a little beyond, for cards that bounce.
    go->rectTransform()->Stretch();
    // On a stretched rectangle this is extra size, 200 units past each edge.
    go->rectTransform()->SetSizeDelta({400, 400});
    auto* image = go->AddComponent<Image>();
    image->SetColor(Color::Hex(0x05060F, alpha));
    // Presses beside the card stop here instead of reaching the screen below.
    image->raycastTarget = true;
    return go;
}

GameObject* AddCard(Transform* parent, Vec2 pos, Vec2 size, bool popIn) {
    Image* card = AddImage("Card", parent, pos, size, MakeCardSprite(int(size.x), int(size.y)),
                           Color::White(), true);
    // The group lets the clips' alpha tracks on "Card" fade the card with all its content.
    card->gameObject()->AddComponent<CanvasGroup>();
    // Pass false where an Animator clip already scales the card, or both would drive the same
    // scale.
    if (popIn)
        card->gameObject()->AddComponent<game::PopIn>();
    return card->gameObject();
}

void AddLayer(GameObject* go, int order) {
    auto* c = go->AddComponent<Canvas>();
    // Without the override the canvas would sort with its parent and the order would have no
    // effect.
    c->overrideSorting = true;
    c->sortingOrder = order;
}

void PlayClick() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
}

}  // namespace lb::screens
