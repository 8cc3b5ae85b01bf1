/*
 * Builds and runs the full-screen advertisement and the banner strip from a house ad. A builder
 * creates the canvas and its buttons, and gives the behaviour on the root its callbacks and the
 * objects it has to switch or move. From there the behaviour's Update works each frame: the
 * interstitial waits to reveal its close button, and the strip follows the shared flags and the
 * screen size. Buttons reach the behaviour through a `Ref` and do nothing once it is gone.
 */
#include "sdk/ads/AdOverlays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/BackKeyCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/core/DeviceFacts.h"
#include "sdk/core/OverlayKit.h"

namespace lb {

using overlay::Palette;

void InterstitialOverlay::Update() {
    if (m_elapsed >= kCloseDelay)
        return;
    // Unscaled time keeps the wait running while the game is paused by a zero time scale.
    m_elapsed += Time::unscaledDeltaTime();
    // True in one frame alone, as the test at the top returns from then on.
    if (m_elapsed >= kCloseDelay)
        if (auto* b = closeButton.get())
            b->SetActive(true);
}

bool InterstitialOverlay::Close() {
    if (m_closed || !closeVisible())
        return false;
    // From here a second Close returns false and Click is ignored. The callback is moved to a
    // local first, so it can run after the overlay has been given up for destruction.
    m_closed = true;
    auto done = std::move(onClose);
    Object::Destroy(gameObject());
    if (done)
        done();
    return true;
}

void InterstitialOverlay::Click() {
    if (!m_closed && onClick)
        onClick();
}

void BannerStrip::Update() {
    const bool show = shared && shared->visible();
    // Just the content is switched. This component sits on the root, so its Update goes on running
    // while the strip is hidden and can show it again.
    if (auto* c = content.get(); c && c->activeSelf() != show)
        c->SetActive(show);
    Layout();
}

void BannerStrip::Layout() {
    Camera* camera = Camera::main();
    auto* a = ad.get();
    if (!camera || !a)
        return;
    const float ppu = camera->pixelsPerUnit();
    if (ppu <= 0)
        return;
    const int w = DeviceFacts::ScreenWidth(), h = DeviceFacts::ScreenHeight();
    // World units per density-independent pixel. At density 3 and 100 pixels per unit the scale is
    // 0.03, so a 50 dp strip is 1.5 units high, which is 150 pixels, and its centre lies 0.75
    // below the top edge.
    const float scale = float(DesktopScreen::For(w, h, device).density) / ppu;
    const float top = camera->ScreenToWorldPoint({w * 0.5f, float(h), 0}).y;
    m_worldHeight = kHeightDp * scale;
    const float y = top - m_worldHeight / 2;
    a->transform()->SetLocalScale({scale, scale, 1});
    a->rectTransform()->SetAnchoredPosition({0, y});
    if (auto* b = band.get()) {
        b->rectTransform()->SetSizeDelta({float(w) / ppu, m_worldHeight});
        b->rectTransform()->SetAnchoredPosition({0, y});
    }
}

bool BannerStrip::Click() {
    auto* c = content.get();
    if (!c || !c->activeSelf() || !onClick)
        return false;
    onClick();
    return true;
}

namespace {
// The "AD" badge in the language of `tr`, a gold pill of `height` whose left end stays at
// `left` and which grows to hold the word ("ANZEIGE", "โฆษณา").
void Badge(Transform* parent, const StandInTexts& tr, float fontSize, float left, float y,
           Vec2 least) {
    const std::string word = tr("AD");
    // The padding is 0.6 of the height. With `least` 64 x 36 and `left` -258, a word 30 wide needs
    // 51.6 and gets the least width, 64, centred at -226. A word 90 wide gets 111.6, centred at
    // -202.2, and the left end is still -258.
    const float width = std::max(
        least.x, std::ceil(TextMeasurer::Current().Measure(word, fontSize, true, false, 0).x) +
                     least.y * 0.6f);
    const Vec2 size{width, least.y}, pos{left + width / 2, y};
    overlay::Panel(parent, "AdBadge", Palette::Gold(), size, pos, int(least.y * 0.28f))
        ->GetComponent<Image>()
        ->raycastTarget = false;
    overlay::Label(parent, "AdBadgeText", word, fontSize, Palette::Ink(), size, pos, true);
}

// The ad's picture, or a panel in its accent colour with the headline's first letter.
void Picture(Transform* parent, const std::string& name, const SpriteRef& sprite, const HouseAd& ad,
             Vec2 size, Vec2 pos, float letterSize) {
    GameObject* pic = overlay::Panel(parent, name, ad.accent, size, pos, 20);
    // Taps pass through to the card beneath, whose button counts them.
    pic->GetComponent<Image>()->raycastTarget = false;
    if (sprite) {
        auto* img = pic->GetComponent<Image>();
        img->SetSprite(sprite);
        img->SetType(Image::Type::Simple);
        // The panel was created in the accent colour, which would tint the picture.
        img->SetColor(Color::White());
        img->preserveAspect = true;
        return;
    }
    // The shine keeps within the picture's rounded top, small pictures too.
    overlay::Panel(pic->transform(), "Shine", Color(1, 1, 1, 0.18f), {size.x * 0.8f, size.y * 0.3f},
                   {0, size.y * 0.3f}, std::max(1, std::min(20, int(size.y * 0.15f))))
        ->GetComponent<Image>()
        ->raycastTarget = false;
    overlay::Label(pic->transform(), "Letter", ad.headline.substr(0, 1), letterSize, Palette::Ink(),
                   size, {0, 0}, true);
}
}  // namespace

Ref<GameObject> OpenInterstitialOverlay(Transform* parent, const HouseAd& ad,
                                        const StandInTexts& tr, std::function<void()> onClose,
                                        std::function<void()> onClick) {
    GameObject* root = overlay::CreateCanvas("AdInterstitial", overlay::kInterstitialOrder, parent);
    auto* behaviour = root->AddComponent<InterstitialOverlay>();
    behaviour->onClose = std::move(onClose);
    behaviour->onClick = std::move(onClick);
    Ref<InterstitialOverlay> self = behaviour;
    auto click = [self] {
        if (auto* b = self.get())
            b->Click();
    };

    overlay::Backdrop(root->transform(), Palette::Backdrop());
    GameObject* card =
        overlay::FramedPanel(root->transform(), "AdCard", Palette::Panel(), {560, 800}, {0, -10});
    card->AddComponent<Button>()->onClick.AddListener(click);
    Transform* c = card->transform();
    Badge(c, tr, 20, -258, 360, {64, 36});
    Picture(c, "AdImage", ad.image, ad, {500, 330}, {0, 150}, 160);
    overlay::Label(c, "AdHeadline", ad.headline, 44, Palette::Title(), {500, 60}, {0, -70}, true);
    overlay::Label(c, "AdBody", ad.body, 26, Palette::Label(), {480, 90}, {0, -145});
    overlay::PillButton(c, "AdCallToAction", ad.callToAction, ad.accent, Palette::Ink(), {340, 100},
                        {0, -290}, click);

    // The button hangs from the root and not from the card, so a tap on it is not an ad click. Its
    // lower edge, at 462, clears the card's top at 390.
    Button* close = overlay::PillButton(root->transform(), "AdClose", "\xC3\x97", Palette::Panel(),
                                        Palette::Title(), {76, 76}, {250, 500}, [self] {
                                            if (auto* b = self.get())
                                                b->Close();
                                        });
    // Hidden until Update's delay has passed; Close refuses while it is hidden, which also covers
    // the back key.
    close->gameObject()->SetActive(false);
    behaviour->closeButton = close->gameObject();
    // Back closes the advertisement once its close button shows and does nothing before.
    root->AddComponent<BackKeyCapture>()->onBack = [self] {
        if (auto* b = self.get())
            b->Close();
    };
    return root;
}

Ref<GameObject> CreateBannerStrip(Transform* parent, const HouseAd& ad, const StandInTexts& tr,
                                  std::shared_ptr<BannerShared> shared,
                                  std::function<void()> onClick, std::string device,
                                  bool fullWidth) {
    GameObject* root = overlay::CreateCanvas("AdBanner", overlay::kBannerOrder, parent);
    auto* strip = root->AddComponent<BannerStrip>();
    strip->shared = std::move(shared);
    strip->onClick = std::move(onClick);
    strip->device = std::move(device);
    Ref<BannerStrip> self = strip;
    auto click = [self] {
        if (auto* s = self.get())
            s->Click();
    };

    GameObject* content = GameObject::CreateUI("AdBannerStrip", root->transform());
    content->rectTransform()->Stretch();
    // The band's 640 x 50 is a start value that Layout replaces. Without a band, `strip->band`
    // stays empty and Layout skips it.
    if (fullWidth) {
        GameObject* band = overlay::Panel(content->transform(), "AdBannerBand", Palette::Ink(),
                                          {640, 50}, {0, 0}, 0);
        band->AddComponent<Button>()->onClick.AddListener(click);
        strip->band = band;
    }
    // The ad, laid out in density-independent pixels and scaled to the screen each frame.
    GameObject* card = overlay::Panel(content->transform(), "AdBannerAd", Palette::Panel(),
                                      {BannerStrip::kWidthDp, BannerStrip::kHeightDp}, {0, 0}, 0);
    card->AddComponent<Button>()->onClick.AddListener(click);
    Transform* c = card->transform();
    // One unit high at -24.5, the line fills the last row of a 50 dp strip.
    overlay::Panel(c, "AdBannerRim", Palette::Rim(), {BannerStrip::kWidthDp, 1}, {0, -24.5f}, 0)
        ->GetComponent<Image>()
        ->raycastTarget = false;
    Picture(c, "AdBannerIcon", ad.icon, ad, {38, 38}, {-116, 0}, 22);
    // Over the icon's corner where the word is longer than "AD".
    Badge(c, tr, 7, -158, 17, {18, 11});
    // The text column runs from -91 to 59, between the icon, which ends at -97, and the button,
    // which starts at 75.
    overlay::Label(c, "AdBannerHeadline", ad.headline, 14, Palette::Title(), {150, 18}, {-16, 9},
                   true, TextAnchor::MiddleLeft);
    overlay::Label(c, "AdBannerBody", overlay::OneLine(ad.body, 8.5f, false, 150), 8.5f,
                   Palette::Label(), {150, 14}, {-16, -9}, false, TextAnchor::MiddleLeft)
        ->horizontalWrap = false;
    overlay::PillButton(c, "AdBannerCallToAction", ad.callToAction, ad.accent, Palette::Ink(),
                        {78, 30}, {114, 0}, click);
    strip->ad = card;
    // Set before the first Update, so the strip does not show for a frame while the shared flags
    // say hidden.
    content->SetActive(strip->shared && strip->shared->visible());
    strip->content = content;
    return root;
}

}  // namespace lb
