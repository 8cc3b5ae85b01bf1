#include "content/screens/SupporterScreens.h"

#include <array>
#include <string>

#include "content/common/RemotePictures.h"
#include "content/draw/Canvas.h"
#include "content/draw/Shapes.h"
#include "content/draw/Sprites.h"
#include "content/screens/ScreenWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/app/BackManager.h"
#include "game/app/Tarnwell/Supporter.h"
#include "game/app/Tarnwell/SupporterPanel.h"
#include "game/services/config/Define.h"

namespace lb::screens {

namespace {

constexpr int kPanelLayer = 12;  // above the popups: the panel opens from the settings popup

/// Lets the back key press the panel's close button while the panel exists.
class SupporterBackKey : public BackManager {};

/// One supporter of the list: scene content.
struct Card {
    const char* name;
    const char* from;
    bool female;
    // The order must match the flags array in AddSupporterCard, which copies by position. For
    // example, ones at positions 0 and 7 give English and Japanese.
    std::array<bool, 9> languages;  // English, Filipino, Spanish, Chinese, Malay, Thai, French,
                                    // Japanese, German
    uint32_t back, skin, hair, shirt;
    int hairStyle;  // 0 short, 1 long, 2 bun
};

// A row's position is its index, which names the card and the portrait and also picks the
// configured photo. Reordering the rows therefore needs the same change in SupporterPictureUrls.
constexpr Card kCards[] = {
    {"Mara Villanueva",
     "Cebu, Philippines",
     true,
     {1, 1, 1, 0, 0, 0, 0, 0, 0},
     0x3D8BFF,
     0xC98E68,
     0x2A1B14,
     0xFF7AD9,
     1},
    {"Kenji Arakawa",
     "Sapporo, Japan",
     false,
     {1, 0, 0, 0, 0, 0, 0, 1, 0},
     0x2ED3A0,
     0xF0C9A4,
     0x15131A,
     0x3D8BFF,
     0},
    {"Lena Hoffmann",
     "Leipzig, Germany",
     true,
     {1, 0, 0, 0, 0, 0, 1, 0, 1},
     0xA56BFF,
     0xF4D2BC,
     0xD9A552,
     0x2ED3A0,
     2},
    {"Somchai Rattana",
     "Chiang Mai, Thailand",
     false,
     {1, 0, 0, 0, 1, 1, 0, 0, 0},
     0xFFB547,
     0xB97E57,
     0x1E1612,
     0xF0506E,
     0},
    {"Wei Lin",
     "Taichung, Taiwan",
     true,
     {1, 0, 0, 1, 0, 0, 0, 0, 0},
     0xF0506E,
     0xEFCDAE,
     0x231A1A,
     0x9BE15D,
     1},
};

/// A round portrait: a coloured disc, shoulders in the shirt's colour, the face and the hair.
SpriteRef DrawPortrait(const Card& c, int index) {
    using namespace draw;
    // Nearly twice the 108 units at which the card shows it. All shapes are placed from the centre
    // k = 104 with y growing downwards, and later fills cover earlier ones.
    constexpr int kSize = 208;
    constexpr float k = kSize / 2.0f;
    Canvas cv(kSize, kSize);
    const Circle disc{k, k, k - 4};
    cv.Fill(disc, VerticalGradient{Lighten(Hex(c.back), 0.25f), Darken(Hex(c.back), 0.25f), 0,
                                   float(kSize)});
    const Paint skin = Hex(c.skin), hair = Hex(c.hair);
    if (c.hairStyle == 1)  // long hair falls behind the shoulders
        cv.FillColor(Intersect{disc, RoundRect{k - 50, k - 62, k + 50, k + 58, 44}}, hair);
    // The shoulders run down to k + 160, past the canvas edge; the intersection with the disc cuts
    // them to its round border. The neck below starts inside the face and ends 8 pixels into the
    // shirt, so no gap shows.
    cv.FillColor(Intersect{disc, RoundRect{k - 70, k + 44, k + 70, k + 160, 60}}, Hex(c.shirt));
    cv.FillColor(Intersect{disc, RoundRect{k - 14, k + 10, k + 14, k + 52, 10}},
                 Darken(skin, 0.1f));
    cv.FillColor(Circle{k, k - 14, 38}, skin);
    // Hair over the forehead, and the bun on top.
    cv.FillColor(Intersect{Circle{k, k - 18, 42}, Above{k - 32}}, hair);
    // The bun covers y = 22 to 58 and the hair cap starts at y = 44, so the two join. It lies
    // wholly within the disc and needs no clipping.
    if (c.hairStyle == 2)
        cv.FillColor(Circle{k, k - 64, 18}, hair);
    for (float dx : {-13.f, 13.f})
        cv.FillColor(Circle{k + dx, k - 12, 4}, Hex(0x1A1426));
    // The smile is what remains of the lower part of one circle after an equal circle 5 pixels
    // higher is cut out: a crescent 5 pixels thick at its lowest point.
    cv.FillColor(Subtract{Intersect{Circle{k, k - 2, 14}, Below{k + 2}}, Circle{k, k - 7, 14}},
                 Darken(skin, 0.4f));
    // Drawn last, so that the rim also runs over hair and shirt where they reach the edge of the
    // disc.
    cv.FillColor(InnerRing{disc, 4}, WithAlpha(Hex(0xFFFFFF), 0.5f));
    return cv.ToSprite("Portrait" + std::to_string(index));
}

/// A card of the list, built inactive so that its Supporter writes its lines once its
/// fields are set.
GameObject* AddSupporterCard(Transform* list, const Card& c, int index) {
    GameObject* card = GameObject::CreateUI("Supporter" + std::to_string(index), list);
    card->SetActive(false);
    card->rectTransform()->SetSizeDelta({580, 140});
    card->AddComponent<Image>()->SetSprite(MakeCardSprite(580, 140));
    auto* supporter = card->AddComponent<Tarnwell::Supporter>();
    supporter->imgPicture =
        AddImage("Picture", card->transform(), {-212, 0}, {108, 108}, DrawPortrait(c, index));
    // A configured photo replaces the drawn portrait once it loads.
    content::ShowRemotePicture(supporter->imgPicture.get(), [index] {
        // The index is captured by value because this function may run after the card is built.
        // Define is read at that time, not here.
        return content::UrlAt(Define::Get().SupporterPictureUrls, size_t(index));
    });
    // The three texts are 404 wide and centred at x = 62, so they begin at x = -140, which is 18
    // right of the picture's edge at -158.
    supporter->txtName = AddLabel("Name", card->transform(), {62, 38}, {404, 36}, c.name, 26, kInk,
                                  FontStyle::Bold, TextAnchor::MiddleLeft);
    // This text and the language line start empty: Supporter writes them from strFrom and the
    // flags. Only the name is set directly.
    supporter->txtFrom = AddLabel("From", card->transform(), {62, 9}, {404, 28}, "", 19, kLabel,
                                  FontStyle::Normal, TextAnchor::MiddleLeft);
    supporter->txtLanguage =
        content::AddText("Language", card->transform(), {62, -32}, {404, 56}, "", 19, kInk,
                         FontStyle::Normal, TextAnchor::MiddleLeft);
    supporter->strFrom = c.from;
    supporter->isFemale = c.female;
    bool* flags[] = {&supporter->english, &supporter->filipino, &supporter->spanish,
                     &supporter->chinese, &supporter->malay,    &supporter->thai,
                     &supporter->french,  &supporter->japanese, &supporter->german};
    // The bound is the length of both arrays. Another language needs an entry in Card::languages,
    // one in flags and a higher bound here.
    for (size_t i = 0; i < 9; ++i)
        *flags[i] = c.languages[i];
    // Still inactive; the caller switches it on.
    return card;
}

/// A text anchored to the top centre of `parent`, `top` units below its top edge.
Text* AddTopText(const char* name, Transform* parent, float top, Vec2 size, float fontSize,
                 uint32_t rgb, FontStyle style) {
    // The text is created empty for the panel to fill. With both anchors at the top edge, -top
    // counts from there, so the headings keep their distance from it on taller screens.
    Text* t = content::AddText(name, parent, {0, -top}, size, "", fontSize, rgb, style);
    t->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    return t;
}

}  // namespace

PrefabTemplate SupporterPanelTemplate() {
    return [](Transform* parent) {
        GameObject* root = GameObject::CreateUI("SupporterPanel", parent);
        root->SetActive(false);  // its components read their fields when it comes alive
        root->rectTransform()->Stretch();
        AddLayer(root, kPanelLayer);
        auto* panel = root->AddComponent<Tarnwell::SupporterPanel>();
        Ref<Tarnwell::SupporterPanel> self(panel);
        // The background is opaque from the first frame, outside the fading group: the popup
        // the panel opens from never shows through while the panel fades in.
        Image* back = AddImage("Background", root->transform(), {0, 0}, {0, 0},
                               draw::MakeBackgroundSprite(), Color::White(), true);
        back->rectTransform()->Stretch();

        GameObject* frame = GameObject::CreateUI("Frame", root->transform());
        frame->rectTransform()->Stretch();
        panel->rtPopup = frame->rectTransform();
        panel->canvasGroup = frame->AddComponent<CanvasGroup>();
        Transform* f = frame->transform();

        panel->txtTitle1 = AddTopText("Title1", f, 108, {600, 50}, 32, kInk, FontStyle::Bold);
        panel->txtTitle2 = AddTopText("Title2", f, 152, {600, 40}, 24, kLabel, FontStyle::Normal);
        panel->txtTitle3 = AddTopText("Title3", f, 210, {600, 70}, 48, kGold, FontStyle::Bold);
        panel->txtTitle4 = AddTopText("Title4", f, 264, {600, 40}, 22, kLabel, FontStyle::Normal);
        Button* close = AddIconButton("ButtonClosePanel", f, {0, 0}, 64, Icon::Close, [self] {
            PlayClick();
            if (self)
                self->Close();
        });
        close->rectTransform()->SetAnchors({1, 1}, {1, 1});
        close->rectTransform()->SetAnchoredPosition({-52, -52});
        auto* backKey = root->AddComponent<SupporterBackKey>();
        backKey->m_button = close;

        GameObject* list = GameObject::CreateUI("Contents", f);
        list->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        list->rectTransform()->SetPivot({0.5f, 1});
        list->rectTransform()->SetAnchoredPosition({0, -298});
        list->rectTransform()->SetSizeDelta({580, 0});
        auto* layout = list->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 12;
        layout->childAlignment = TextAnchor::UpperCenter;
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        list->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        panel->contents = list;
        int index = 0;
        for (const Card& c : kCards)
            AddSupporterCard(list->transform(), c, index++)->SetActive(true);

        root->SetActive(true);
        return root;
    };
}

}  // namespace lb::screens
