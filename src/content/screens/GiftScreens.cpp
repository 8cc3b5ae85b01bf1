/*
 * Builds the gift popup and the on-screen places of the gift timer, and hands their parts to the
 * components that run them. AddGiftTimer creates one GiftTimer and has AddPlace build a place
 * under each parent it is given; GiftPopup returns a template that builds a new popup under the
 * parent it is run with. Clicks lead back to GiftTimer or PopupGift, which hold the gift's rules;
 * this code only lays out and connects.
 */
#include "content/screens/GiftScreens.h"

#include <string>

#include "content/draw/Sprites.h"
#include "content/screens/ScreenWidgets.h"
#include "content/sound/AudioWiring.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/gift/GiftTimer.h"
#include "game/app/gift/PopupGift.h"
#include "game/board/Hint.h"
#include "game/corelib/StringTable.h"

namespace lb::screens {

namespace {

/// The hint count line, read each time the popup opens.
class HintCountLabel : public Component {
public:
    // Set by the popup's builder just after the component is added; Start writes nothing while it
    // is empty.
    Ref<Text> text;
    void Start() override {
        // With no Hint instance the count reads as 0, which takes the plural line: 0 gives "You
        // have 0 hints", 1 the singular text, 2 the plural again.
        const Hint* hint = Hint::Instance();
        const int n = hint ? hint->GetHintCount() : 0;
        if (text)
            text->SetText(n == 1 ? Tr("You have 1 hint")
                                 : FormatText(Tr("You have {0} hints"), std::to_string(n)));
    }
};

// Plain pointers for AddGiftTimer to pass on; the objects themselves hang under the place's
// parent. The holder groups glow, button and caption, so one object switches the whole gift side.
struct Place {
    Text* timer;
    GameObject* holder;
    Button* gift;
    Button* companion;
};

/// One place: a countdown with its caption, and in the same spot, while the gift is due, a
/// golden gift button with its caption. `suffix` tells the places' object names apart.
Place AddPlace(Transform* parent, Vec2 pos, const std::string& suffix) {
    Place p{};
    // The icon and caption below are children of this text, so hiding or moving the countdown
    // takes them along. It stays blank until the timer writes to it.
    p.timer = AddLabel("TextGiftTimer" + suffix, parent, pos + Vec2{0, -6}, {150, 40}, "", 30, kInk,
                       FontStyle::Bold);
    AddImage("Icon", p.timer->transform(), {0, 32}, {26, 26}, MakeIconSprite(Icon::Gift),
             Color::Hex(kLabel));
    AddLabel("Caption", p.timer->transform(), {0, -28}, {160, 22}, "NEXT GIFT", 16, kLabel,
             FontStyle::Normal);

    p.holder = GameObject::CreateUI("Gift" + suffix, parent);
    p.holder->rectTransform()->SetAnchoredPosition(pos);
    p.holder->rectTransform()->SetSizeDelta({96, 96});
    AddImage("Glow", p.holder->transform(), {0, 2}, {104, 104}, draw::MakeRoundButtonSprite(),
             Color::Hex(kGold, 0.35f));
    // The handler is empty because the action sits on the companion button made further down.
    p.gift =
        AddIconButton("ButtonGift" + suffix, p.holder->transform(), {0, 2}, 76, Icon::Gift, [] {});
    // Relies on AddIconButton naming its picture "Icon"; a rename there has to be followed here.
    p.gift->transform()->Find("Icon")->gameObject()->GetComponent<Image>()->SetColor(
        Color::Hex(kGold));
    AddLabel("Caption", p.holder->transform(), {0, -52}, {140, 24}, "FREE GIFT", 17, kGold,
             FontStyle::Bold);

    // The companion: the action the gift button stands for. Hidden; only its handlers run.
    GameObject* companion = GameObject::CreateUI("ButtonGiftOpen" + suffix, parent);
    p.companion = companion->AddComponent<Button>();
    // The timer is looked up at the click, since AddPlace is not given it.
    p.companion->onClick.AddListener([] {
        PlayClick();
        if (GiftTimer* timer = GiftTimer::Instance())
            timer->OnShowPopupGift();
    });
    companion->SetActive(false);
    return p;
}

}  // namespace

PrefabTemplate GiftPopup() {
    return [](Transform* parent) {
        GameObject* root = GameObject::CreateUI("PopupGift", parent);
        root->rectTransform()->Stretch();
        AddBackdrop(root->transform());
        auto* popup = root->AddComponent<PopupGift>();
        popup->m_audioClip = PopupOpenSound();
        // The handlers outlive this function, so they hold a Ref and test it before each call.
        Ref<PopupGift> self(popup);
        Transform* card = AddCard(root->transform(), {0, 0}, {520, 620})->transform();
        AddLabel("Title", card, {-10, 248}, {380, 56}, "A GIFT FOR YOU", 34, kInk);
        popup->m_button = AddIconButton("ButtonClose", card, {206, 252}, 64, Icon::Close, [self] {
            if (self)
                self->Close();
        });
        AddImage("Glow", card, {0, 92}, {230, 230}, draw::MakeRoundButtonSprite(),
                 Color::Hex(kGold, 0.22f));
        AddImage("Gift", card, {0, 96}, {150, 150}, MakeIconSprite(Icon::Gift), Color::Hex(kGold));
        AddLabel("What", card, {0, -60}, {460, 56}, "+1 HINT", 44, kGold);
        content::AddText("Line", card, {0, -112}, {440, 40}, "A hint shows where a piece fits.", 23,
                         kLabel);
        Text* count =
            AddLabel("Count", card, {0, -148}, {440, 30}, "", 20, kLabel, FontStyle::Normal);
        count->gameObject()->AddComponent<HintCountLabel>()->text = count;
        AddPillButton("ButtonClaim", card, {0, -230}, {300, 100}, "CLAIM", true, [self] {
            if (self)
                self->OnClaim();
        });
        return root;
    };
}

// A null `title` or `pauseCard` skips that place and leaves the timer's fields for it untouched.
GiftTimer* AddGiftTimer(Transform* canvas, GameObject* popupGift, Transform* title, Vec2 titlePos,
                        Transform* pauseCard, Vec2 pausePos) {
    auto* timer = GameObject::CreateUI("GiftTimer", canvas)->AddComponent<GiftTimer>();
    timer->m_popupGift = popupGift;
    if (title) {
        const Place p = AddPlace(title, titlePos, "");
        // The title's place stays in the top left corner at every screen shape.
        content::Pin(p.timer->gameObject(), {0, 1});
        content::Pin(p.holder, {0, 1});
        timer->m_timerText = p.timer;
        timer->m_parentBtnGift = p.holder;
        timer->m_btnGift = p.gift;
        timer->m_btnTarnwell = p.companion;
    }
    if (pauseCard) {
        const Place p = AddPlace(pauseCard, pausePos, "2");
        timer->m_timerText2 = p.timer;
        timer->m_parentBtnGift2 = p.holder;
        timer->m_btnGift2 = p.gift;
        timer->m_btnTarnwell2 = p.companion;
    }
    return timer;
}

}  // namespace lb::screens
