/*
 * Builds the two consent popups, one with two required check rows and one with a single accept row
 * and an OK button. Each public function returns a template that creates the whole tree under the
 * given parent when it is called. The layouts hold no consent logic: toggles, the privacy link of
 * the second popup and OK forward to the popup component on the root. Listeners hold that
 * component through a Ref and test it before use, so a late event does nothing once the popup is
 * gone.
 */
#include "content/screens/ConsentLayouts.h"

#include <algorithm>

#include "content/screens/ScreenWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/MainManager.h"
#include "game/app/consent/StipulationPopup.h"
#include "game/app/consent/StipulationPopupEU.h"
#include "game/services/config/Define.h"

namespace lb::screens {

namespace {

constexpr uint32_t kMarkerOff = 0xA5A5A5;  // the EU popup's first look: the grey of "off"

/// A popup's root: stretched over the container, with the dim backdrop.
GameObject* ConsentRoot(const char* name, Transform* parent) {
    GameObject* root = GameObject::CreateUI(name, parent);
    root->rectTransform()->Stretch();
    AddBackdrop(root->transform(), 0.82f);
    return root;
}

/// A tappable row of `size`: a check box at its left and `label` beside it. The whole row is
/// the toggle, so a tap on the words counts too. `box` receives the box image.
Toggle* AddCheckRow(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                    const std::string& label, float fontSize, Image** box = nullptr) {
    // The row's colour has zero alpha, so the row itself stays unseen while it serves as the
    // toggle's touch area.
    Image* row = AddImage(name, parent, pos, size, nullptr, Color::Hex(0x232A57, 0.0f), true);
    // In a row 480 wide the box is centred at -210 and spans -232 to -188. The label, 404 wide and
    // centred at 30, starts at -172, which leaves 16 units between them.
    const float boxX = -size.x / 2 + 30;
    Image* back = AddImage("Box", row->transform(), {boxX, 0}, {44, 44}, MakeIconSprite(Icon::Box),
                           Color::Hex(kMarkerOff));
    Image* tick = AddImage("Check", back->transform(), {0, 0}, {34, 34},
                           MakeIconSprite(Icon::Check), Color::Hex(0x10142E));
    content::AddText("Label", row->transform(), {30, 0}, {size.x - 76, size.y}, label, fontSize,
                     kInk, FontStyle::Normal, TextAnchor::MiddleLeft);
    auto* toggle = row->gameObject()->AddComponent<Toggle>();
    // The toggle is given only the tick as its graphic. The box keeps its grey unless a caller or
    // the popup recolours it.
    toggle->graphic = tick;
    toggle->targetGraphic = row;
    if (box)
        *box = back;
    return toggle;
}

/// A link: underlined cyan text, centred or starting at the left of its rectangle; the
/// handler decides about the click sound.
Button* AddLink(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                const std::string& label, std::function<void()> onClick, bool left = false) {
    Text* text = AddLabel(name, parent, pos, size, label, 22, kCyan, FontStyle::Bold,
                          left ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
    // The button sits on the text's own object, so the text has to take the pointer for the link
    // to be tapped.
    text->raycastTarget = true;
    // The line is as long as the words but no longer than the rectangle. With left alignment it is
    // moved to start where they do: for words 200 wide in a rectangle of 300, the centre is -50
    // and the line spans -150 to 50.
    const float width = std::min(text->preferredSize().x, size.x);
    AddImage("Underline", text->transform(), {left ? (width - size.x) / 2 : 0, -15}, {width, 2},
             nullptr, Color::Hex(kCyan, 0.6f));
    auto* button = text->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace

// Ticking a row runs two listeners, added in this order: the popup's own handler, then the one
// that colours the box. The note at the bottom tells the player that no further button follows.
PrefabTemplate StipulationTermsPopup() {
    return [](Transform* parent) {
        GameObject* root = ConsentRoot("StipulationPopup", parent);
        auto* popup = root->AddComponent<StipulationPopup>();
        Ref<StipulationPopup> self(popup);
        Transform* card = AddCard(root->transform(), {0, 0}, {560, 760})->transform();
        AddImage("Shield", card, {0, 296}, {72, 72}, MakeIconSprite(Icon::Shield),
                 Color::Hex(kCyan));
        AddLabel("Title", card, {0, 222}, {500, 56}, "이용약관 동의", 40, kInk);
        content::AddText("Intro", card, {0, 146}, {480, 90},
                         "러스터 블록스를 시작하기 전에 아래 약관을 읽고 두 항목에 모두 "
                         "동의해 주세요.",
                         24, kLabel, FontStyle::Normal);

        Toggle* terms = AddCheckRow("ToggleTerms", card, {0, 40}, {480, 84},
                                    "서비스 이용약관에 동의합니다. (필수)", 24);
        // Centred at -22 and 300 wide, the link starts at -172, directly under the first letter of
        // the row's label. Changing the label's offset in AddCheckRow means moving both links too.
        AddLink(
            "LinkTerms", card, {-22, -16}, {300, 34}, "이용약관 보기",
            [] {
                PlayClick();
                Application::OpenURL(Define::Get().TermsOfService);
            },
            true);
        Toggle* privacy = AddCheckRow("TogglePrivacy", card, {0, -96}, {480, 84},
                                      "개인정보 수집·이용에 동의합니다. (필수)", 24);
        AddLink(
            "LinkPrivacy", card, {-22, -152}, {300, 34}, "개인정보 처리방침 보기",
            [] {
                PlayClick();
                // Without a running MainManager the tap only makes its click sound.
                if (MainManager* main = MainManager::Existing())
                    main->OpenPrivacyPolicy();
            },
            true);
        terms->onValueChanged.AddListener([self](bool isOn) {
            if (self)
                self->OnToggle1(isOn);
        });
        privacy->onValueChanged.AddListener([self](bool isOn) {
            if (self)
                self->OnToggle2(isOn);
        });
        // The box of a ticked row turns green with its tick; the popup closes on the second.
        for (Toggle* t : {terms, privacy}) {
            // The box is looked up by the name AddCheckRow gives it, so the two must change
            // together. It is held by Ref because the popup's handler was added first and may
            // already have closed the popup when this listener runs.
            Ref<Image> box(t->transform()->Find("Box")->gameObject()->GetComponent<Image>());
            t->onValueChanged.AddListener([box](bool isOn) {
                // Unticking returns the box to the same grey that AddCheckRow starts it with.
                if (box)
                    box->SetColor(Color::Hex(isOn ? 0x72FF2F : kMarkerOff));
            });
        }
        content::AddText("Note", card, {0, -262}, {480, 70},
                         "두 항목에 모두 동의하면 바로 게임이 시작됩니다.", 21, kLabel,
                         FontStyle::Normal);
        return root;
    };
}

// Unlike the terms popup, this layout adds no listener that recolours the box. It hands the box,
// the label and the OK button to the component, and the toggle's listener only reports the new
// state to it.
PrefabTemplate StipulationEUPopup() {
    return [](Transform* parent) {
        GameObject* root = ConsentRoot("StipulationPopupEU", parent);
        auto* popup = root->AddComponent<StipulationPopupEU>();
        Ref<StipulationPopupEU> self(popup);
        Transform* card = AddCard(root->transform(), {0, 0}, {560, 800})->transform();
        AddImage("Shield", card, {0, 316}, {72, 72}, MakeIconSprite(Icon::Shield),
                 Color::Hex(kCyan));
        AddLabel("Title", card, {0, 244}, {500, 56}, "YOUR DATA, YOUR CHOICE", 32, kInk);
        content::AddText("Body", card, {0, 108}, {480, 200},
                         "Lustre Blocks is free because it shows ads. To show them and to keep "
                         "the game running well, we and our partners use data from this "
                         "device, such as its advertising ID and how you play.",
                         23, kLabel, FontStyle::Normal);
        content::AddText("Withdraw", card, {0, -14}, {480, 60},
                         "You can withdraw your consent at any time in Settings.", 23, kLabel,
                         FontStyle::Normal);
        // No click sound is played here; the tap goes straight to the popup's OnOpenUrl.
        AddLink("LinkPrivacy", card, {0, -74}, {320, 34}, "Read our Privacy Policy", [self] {
            if (self)
                self->OnOpenUrl();
        });

        // AddCheckRow fills this in through its last parameter, so the row must be built before
        // the popup's image is set.
        Image* box = nullptr;
        Toggle* accept =
            AddCheckRow("ToggleAccept", card, {0, -150}, {300, 80}, "I ACCEPT", 28, &box);
        // Found by the name set in AddCheckRow; the popup gets this text as well as the box.
        Text* state = accept->transform()->Find("Label")->gameObject()->GetComponent<Text>();
        state->fontStyle = FontStyle::Bold;
        popup->image = box;
        popup->text = state;
        accept->onValueChanged.AddListener([self](bool isOn) {
            if (self)
                self->OnToggle1(isOn);
        });

        Button* ok = AddPillButton("ButtonOK", card, {0, -282}, {300, 96}, "OK", true, [self] {
            if (self)
                self->OnOk();
        });
        ok->interactable = false;  // responds once the toggle is on
        // Nothing in this layout enables the button again, so the popup needs this reference to do
        // it.
        popup->button = ok;
        return root;
    };
}

}  // namespace lb::screens
