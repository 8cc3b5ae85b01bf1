/*
 * Builds a panel with two faces of the same size, a native ad and a cross-promotion banner, of
 * which the banner shows first. AddNativeSlot makes both under one root and records them on a
 * NativeAdObject. BuildNative fills the ad's face with blank pictures and texts and hands them to
 * that component, while BuildCross sets up a CrossBanner with drawn pictures that downloaded ones
 * may replace later. CrossBannerCaption reads the banner's current index each frame, so the words
 * follow the picture without the banner knowing of them.
 */
#include "content/screens/NativeSlot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/common/RemotePictures.h"
#include "content/screens/ScreenSprites.h"
#include "content/screens/ScreenWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/corelib/StringTable.h"
#include "game/services/ads/CrossBanner.h"
#include "game/services/ads/NativeAdObject.h"
#include "game/services/config/Define.h"

namespace lb::screens {

namespace {

/// The names of the games on the banner pictures, by picture.
constexpr const char* kGameNames[] = {"Sapphire Drift", "Amethyst Steps", "Emerald Isles"};
// Entry i goes with name i and with MakeBannerSprite(i), so the lists must keep the same order.
constexpr const char* kGameTags[] = {"Slide the gems home", "A puzzle a day",
                                     "Grow a jewel garden"};

/// Keeps the banner's name and tag lines on the picture shown.
class CrossBannerCaption : public Component {
public:
    // BuildCross fills these three after adding the component; LateUpdate waits until all are set.
    Ref<CrossBanner> banner;
    Ref<Text> name, tag;
    void LateUpdate() override {
        if (!banner || !name || !tag)
            return;
        // The clamp keeps the index inside the three-entry lists: -1 reads as 0, and 3 as 2.
        const int i = std::clamp(banner->m_prevBannerIndex, 0, 2);
        // The name alone tells whether the caption is out of date, so the texts are set only on a
        // change. Two games with the same name would leave the old tag standing. The name starts
        // blank, which makes the first pass fill both lines.
        if (name->text() != kGameNames[i]) {
            name->SetText(kGameNames[i]);
            tag->SetText(Tr(kGameTags[i]));
        }
    }
};

/// A touch area over the whole of `go`, listed on the panel.
void AddTouchArea(NativeAdObject& slot, GameObject* go, Vec2 size) {
    // The size comes from the caller and is not read from the object, so it has to match the
    // object's own rectangle.
    auto* collider = go->AddComponent<BoxCollider2D>();
    collider->size = size;
    collider->isTrigger = true;
    slot.colliders.push_back(collider);
}

void BuildNative(NativeAdObject& slot, Transform* native) {
    const Vec2 s = kNativeSlotSize;
    AddImage("Back", native, {0, 0}, s, MakeCardSprite(int(s.x), int(s.y)));
    // The marks every native ad carries: "AD" and the network's ad-choices logo.
    const float top = s.y / 2, left = -s.x / 2;
    // The badge grows from its left end to hold the word of the language ("ANZEIGE", "โฆษณา").
    Text* badgeText =
        AddLabel("BadgeText", native, {left + 34, top - 19}, {40, 22}, "AD", 14, 0x141833);
    // Measures the label's own text, not the literal "AD", so that the width fits the word really
    // shown, at the label's size of 14.
    const float wordWidth =
        TextMeasurer::Current().Measure(badgeText->text(), 14, true, false, 0).x;
    // Eight units of room on each side, and at least 40 in all. A word 50.2 wide gives 51 + 16 =
    // 67, and the centre lies 33.5 right of the fixed left end at left + 14. Words up to 24 wide
    // keep the 40.
    const int badgeWidth = std::max(40, int(std::ceil(wordWidth)) + 16);
    const float badgeX = left + 14 + float(badgeWidth) / 2;
    badgeText->rectTransform()->SetAnchoredPosition({badgeX, top - 19});
    badgeText->rectTransform()->SetSizeDelta({float(badgeWidth), 22});
    // Made only now because the pill is drawn to the measured width.
    Image* badge = AddImage("Badge", native, {badgeX, top - 20}, {float(badgeWidth), 22},
                            MakePillSprite(badgeWidth, 22, kGold));
    // Under its word, as it was added first.
    badge->transform()->SetSiblingIndex(badgeText->transform()->GetSiblingIndex());
    Image* adChoices = AddImage("AdChoices", native, {-left - 22, top - 20}, {22, 22}, nullptr);
    adChoices->raycastTarget = true;

    // The advertiser: icon, headline and one line of body text.
    Image* icon =
        AddImage("Icon", native, {left + 48, 62}, {56, 56}, nullptr, Color::White(), true);
    Text* title = AddLabel("Headline", native, {32, 77}, {420, 34}, "", 25, kInk, FontStyle::Bold,
                           TextAnchor::MiddleLeft);
    title->raycastTarget = true;
    Text* body = AddLabel("Body", native, {32, 47}, {420, 24}, "", 16, kLabel, FontStyle::Normal,
                          TextAnchor::MiddleLeft);
    body->raycastTarget = true;

    // The main picture's box (every picture is fitted into it whole) and the call to action.
    const Vec2 box{260, 128};
    Image* picture = AddImage("Picture", native, {-124, -52}, box, nullptr, Color::White(), true);
    Button* install = AddPillButton("ButtonInstall", native, {158, -52}, {196, 76}, "", true, [] {
        // The ad network counts the tap on the registered view.
    });
    // Relies on AddPillButton naming its text "Label". The caption is blank here and is filled in
    // through m_textInstall.
    Text* caption = install->transform()->Find("Label")->gameObject()->GetComponent<Text>();

    slot.m_imageNativeAdsImage = picture;
    slot.m_imageNativeIcon = icon;
    slot.m_imageAdChoiceIcon = adChoices;
    slot.m_textTitle = title;
    slot.m_textDesc = body;
    slot.m_textInstall = caption;
    slot.m_buttonInstall = install->gameObject();
    // The three areas repeat the sizes given to the picture, icon and button above; change them in
    // pairs.
    AddTouchArea(slot, picture->gameObject(), box);
    AddTouchArea(slot, icon->gameObject(), {56, 56});
    AddTouchArea(slot, install->gameObject(), {196, 76});
}

void BuildCross(Transform* cross) {
    const Vec2 s = kNativeSlotSize;
    AddLabel("Caption", cross, {0, s.y / 2 - 18}, {s.x, 28}, "MORE GAMES FROM OUR STUDIO", 17,
             kLabel, FontStyle::Bold);
    Image* picture =
        AddImage("Banner", cross, {0, -14}, {540, 180}, MakeBannerSprite(0), Color::White(), true);
    // Name and tag are children of the picture, so they move and hide with it.
    Text* name = AddLabel("Name", picture->transform(), {-64, 24}, {320, 44}, "", 34, 0xFFFFFF,
                          FontStyle::Bold, TextAnchor::MiddleLeft);
    Text* tag = AddLabel("Tag", picture->transform(), {-64, -22}, {320, 30}, "", 21, 0xE4E8FF,
                         FontStyle::Normal, TextAnchor::MiddleLeft);
    auto* banner = cross->gameObject()->AddComponent<CrossBanner>();
    banner->m_imageBanner = picture;
    banner->m_buttonBanner = picture->gameObject()->AddComponent<Button>();
    // The list must hold its three drawn pictures before the loop below, which runs over its
    // length and replaces entries by index.
    for (int i = 0; i < 3; ++i)
        banner->m_spriteBanner.push_back(MakeBannerSprite(i));
    banner->m_linkBanner = Define::Get().CrossBannerUrls;
    // Configured pictures replace the drawn ones, each once it has loaded.
    Ref<CrossBanner> ref = banner;
    for (size_t i = 0; i < banner->m_spriteBanner.size(); ++i)
        content::LoadRemoteSprite(
            cross, [i] { return content::UrlAt(Define::Get().CrossBannerPictureUrls, i); },
            [ref, i](SpriteRef sprite) {
                // A picture may arrive after the slot is gone, hence the Ref.
                if (!ref)
                    return;
                ref->m_spriteBanner[i] = sprite;
                // Changing the list does not change a picture already on show. If picture 1
                // arrives while index 1 is showing, the image is set at once; picture 2 would just
                // wait in the list.
                if (ref->m_prevBannerIndex == int(i) && ref->m_imageBanner)
                    ref->m_imageBanner->SetSprite(sprite);
            });
    auto* captions = cross->gameObject()->AddComponent<CrossBannerCaption>();
    captions->banner = banner;
    captions->name = name;
    captions->tag = tag;
}

}  // namespace

GameObject* AddNativeSlot(Transform* parent, Vec2 pos) {
    GameObject* root = GameObject::CreateUI("NativeSlot", parent);
    root->rectTransform()->SetAnchoredPosition(pos);
    root->rectTransform()->SetSizeDelta(kNativeSlotSize);
    content::Pin(root, {0.5f, 0});

    GameObject* native = GameObject::CreateUI("Native", root->transform());
    native->rectTransform()->SetSizeDelta(kNativeSlotSize);
    GameObject* cross = GameObject::CreateUI("Cross", root->transform());
    cross->rectTransform()->SetSizeDelta(kNativeSlotSize);

    // Added before BuildNative runs, which writes the ad's parts into it.
    auto* slot = root->AddComponent<NativeAdObject>();
    slot->m_nativeObject = native;
    slot->m_crossObject = cross;
    BuildNative(*slot, native->transform());
    BuildCross(cross->transform());
    // Both faces cover the same rectangle, so only one should be active at a time; the banner is
    // left on.
    native->SetActive(false);
    return root;
}

}  // namespace lb::screens
