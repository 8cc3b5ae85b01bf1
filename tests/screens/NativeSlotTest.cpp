// The native-ad slots of the real game scene: how a picture is fitted, the fallback to the
// cross-promotion banner, a new request when a slot goes, and the banner's rotation and taps.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/CrossBanner.h"
#include "game/services/ads/NativeAdObject.h"
#include "screens/ScreensFixture.h"
#include "sdk/adnetwork/AdNetwork.h"

namespace lb::test {
namespace {

// Checks the picture-fitting arithmetic on its own, then the ad slots and their cross banner
// inside the real scene. OpenPause supplies the visible slot, and FakeNativeAd stands in for an ad
// from the network. An ad reaches a slot through AdsManager::nativeAd, which has to be set before
// OnNativeAdLoaded is emitted or LayoutAd is called, because neither carries the ad itself. The
// slot then shows either its native object or its cross banner. The last tests run the banner
// through scene time and through direct changes, including lists with one picture or none.
TEST(NativeAdObject, APictureIsFittedWholeIntoTheBox) {
    struct Case {
        Vec2 picture, fitted;
    };
    const Vec2 box{300, 200};
    // The second case shows the correction: at the full width of 300 the height would be 300 *
    // 1000 / 1200 = 250, above 200, so the height becomes 200 and the width 200 * 1200 / 1000 =
    // 240.
    for (Case c : {Case{{1200, 600}, {300, 150}},    // wide: the box's width
                   Case{{1200, 1000}, {240, 200}},   // wide, but too high at full width
                   Case{{600, 1200}, {100, 200}},    // tall: the box's height
                   Case{{500, 500}, {200, 200}}}) {  // square counts as tall
        const Vec2 got = NativeAdObject::FitImageSize(box, c.picture);
        EXPECT_FLOAT_EQ(c.fitted.x, got.x) << c.picture.x << "x" << c.picture.y;
        EXPECT_FLOAT_EQ(c.fitted.y, got.y) << c.picture.x << "x" << c.picture.y;
    }
}

/// A native ad whose parts are plain, and whose icon cannot be registered when asked.
class FakeNativeAd : public NativeAd {
public:
    // Makes the icon's registration alone report failure, which is enough to test how a slot
    // treats one bad part.
    bool iconFails = false;
    // When false the icon is a null sprite, which a slot must treat as a missing part and not as a
    // failure.
    bool withIcon = true;
    // Counts successful registrations; the list of main images counts once. A complete ad
    // therefore reaches 6.
    int registered = 0;
    std::string GetHeadlineText() const override { return "Fake Headline"; }
    std::string GetBodyText() const override { return "Fake body"; }
    std::string GetCallToActionText() const override { return "Open"; }
    std::vector<SpriteRef> GetImageTextures() const override { return {Picture(1200, 628)}; }
    SpriteRef GetIconTexture() const override { return withIcon ? Picture(64, 64) : nullptr; }
    // Twice as wide as high, which is where the factor 2 in the logo width check comes from.
    SpriteRef GetAdChoicesLogoTexture() const override { return Picture(40, 20); }
    // The incremented count is never zero here, so it converts to true and reports success.
    bool RegisterHeadlineTextGameObject(GameObject*) override { return ++registered; }
    bool RegisterBodyTextGameObject(GameObject*) override { return ++registered; }
    bool RegisterCallToActionGameObject(GameObject*) override { return ++registered; }
    // The short circuit leaves the count alone when registration fails.
    bool RegisterIconImageGameObject(GameObject*) override { return !iconFails && ++registered; }
    bool RegisterImageGameObjects(const std::vector<GameObject*>&) override { return ++registered; }
    bool RegisterAdChoicesLogoGameObject(GameObject*) override { return ++registered; }
    void Destroy() override {}

private:
    static SpriteRef Picture(int w, int h) {
        auto s = Sprite::Blank("fake", w, h, 255);
        return s;
    }
};

class NativeSlotTest : public ScreensTest {
protected:
    // Several slots can exist in the scene, so the first one active in the hierarchy is taken. The
    // half second lets the panel open first.
    NativeAdObject& OpenPause() {
        StartFromTitle();
        Click(screens::kPauseButton);
        Seconds(0.5f);
        for (NativeAdObject* slot : m_engine->FindObjectsOfType<NativeAdObject>())
            if (slot->gameObject()->activeInHierarchy())
                return *slot;
        // ADD_FAILURE records the failure without leaving the function, which must still return a
        // reference, so any slot is handed back.
        ADD_FAILURE() << "no slot on the pause panel";
        return *m_engine->FindObjectsOfType<NativeAdObject>().front();
    }
};

TEST_F(NativeSlotTest, TheAdBadgeHoldsTheWordOfEveryLanguage) {
    for (const char* language : {"en", "de", "th"}) {
        Launch(language);
        // Fetched again for each language, because a launch replaces the scene and its slots.
        NativeAdObject& slot = OpenPause();
        Transform* native = slot.m_nativeObject->transform();
        Transform* badge = native->Find("Badge");
        Transform* word = native->Find("BadgeText");
        ASSERT_TRUE(badge && word) << language;
        const Text* text = word->gameObject()->GetComponent<Text>();
        // Measured at the size really drawn, which may differ from the set one. The badge needs 8
        // units more than the word, so a word 40 wide needs a badge of at least 48.
        const float width =
            TextMeasurer::Current().Measure(text->text(), text->drawnFontSize(), true, false, 0).x;
        EXPECT_GE(badge->gameObject()->rectTransform()->sizeDelta().x, width + 8)
            << language << ": " << text->text();
        EXPECT_LT(badge->GetSiblingIndex(), word->GetSiblingIndex()) << "drawn under its word";
    }
}

TEST_F(NativeSlotTest, WithoutAnAdTheSlotShowsTheCrossBannerAndAnErrorFallsBackToIt) {
    NativeAdObject& slot = OpenPause();
    EXPECT_TRUE(slot.m_crossObject->activeSelf());
    EXPECT_FALSE(slot.m_nativeObject->activeSelf());

    auto ad = std::make_shared<FakeNativeAd>();
    // The signal carries only success or failure; the slot takes the ad from the manager, so it is
    // stored first.
    AdsManager::Instance()->nativeAd = ad;
    AdsManager::OnNativeAdLoaded.Emit(true);
    EXPECT_TRUE(slot.m_isShownNativeAd);
    EXPECT_TRUE(slot.m_nativeObject->activeSelf());
    EXPECT_FALSE(slot.m_crossObject->activeSelf());
    EXPECT_EQ(6, ad->registered) << "each part registered";
    EXPECT_EQ("Fake Headline", slot.m_textTitle->text());
    // The logo keeps its laid-out height at its own proportions.
    EXPECT_FLOAT_EQ(slot.m_imageAcIconOriginSize.y * 2,
                    slot.m_imageAdChoiceIcon->rectTransform()->sizeDelta().x);

    // An ad without an icon: the icon hides, the rest is shown.
    auto noIcon = std::make_shared<FakeNativeAd>();
    noIcon->withIcon = false;
    AdsManager::Instance()->nativeAd = noIcon;
    // Lays out again from the manager's current ad without a new signal.
    slot.LayoutAd();
    EXPECT_FALSE(slot.m_imageNativeIcon->gameObject()->activeSelf());
    EXPECT_TRUE(slot.m_nativeObject->activeSelf());
    // All parts but the icon: a missing icon is skipped and never registered.
    EXPECT_EQ(5, noIcon->registered);

    // A part that cannot be registered: the cross banner instead.
    auto failing = std::make_shared<FakeNativeAd>();
    failing->iconFails = true;
    AdsManager::Instance()->nativeAd = failing;
    slot.LayoutAd();
    EXPECT_TRUE(slot.m_crossObject->activeSelf());
    EXPECT_FALSE(slot.m_nativeObject->activeSelf());

    // A failed request changes nothing.
    AdsManager::OnNativeAdLoaded.Emit(false);
    EXPECT_TRUE(slot.m_crossObject->activeSelf());
}

TEST_F(NativeSlotTest, EachSlotThatGoesAsksForANewNativeAd) {
    NativeAdObject& slot = OpenPause();
    AdsManager& ads = *AdsManager::Instance();
    // Cleared first, so that a true value afterwards can only come from the slot's going.
    ads.isNativeInRequest = false;
    Object::Destroy(slot.gameObject());
    // Destroy takes effect with the frame, so the request is visible only after one has run.
    Frames(1);
    EXPECT_TRUE(ads.isNativeInRequest);
}

TEST_F(NativeSlotTest, TheCrossBannerChangesEveryTenMinutesNeverToTheSamePicture) {
    NativeAdObject& slot = OpenPause();
    auto* banner = slot.m_crossObject->GetComponent<CrossBanner>();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(3u, banner->m_spriteBanner.size());
    Image* image = banner->m_imageBanner.get();
    // Finds the picture on screen by comparing sprites, with -1 for one outside the list, so the
    // stored index can be checked against what is really shown.
    auto shownIndex = [&] {
        for (size_t i = 0; i < banner->m_spriteBanner.size(); ++i)
            if (image->sprite() == banner->m_spriteBanner[i])
                return int(i);
        return -1;
    };
    // Despite its name, m_prevBannerIndex is the index of the picture now shown.
    EXPECT_EQ(banner->m_prevBannerIndex, shownIndex());

    // A tap before the first change only opens the link.
    const std::string first = banner->m_linkBanner[size_t(banner->m_prevBannerIndex)];
    // Before the first change a tap opens the link but adds no event, so this count must stay the
    // same.
    const size_t eventsBefore = m_events->size();
    banner->m_buttonBanner->onClick.Invoke();
    EXPECT_EQ(first, m_urls->back());
    EXPECT_EQ(eventsBefore, m_events->size());

    // Ten minutes on: a squash to nothing, the new picture, a grow back.
    const int before = banner->m_prevBannerIndex;
    // Stops short of 600 s, counting the half second already spent in OpenPause, so the banner
    // must still be at full height.
    Seconds(598.5f);
    EXPECT_FLOAT_EQ(1.0f, image->transform()->localScale().y);
    int frames = 0;
    // Steps frame by frame to catch the start of the squash. If it never starts, the counter ends
    // at 181 and the check below fails.
    while (image->transform()->localScale().y >= 1.0f && frames++ < 180)
        Frames(1);
    EXPECT_LT(frames, 180) << "the change starts after 600 s";
    // These waits add up from the start of the squash: at 0.25 s it is still shrinking with the
    // old picture, by 0.55 s the picture has changed, and by 1.15 s it is back at full height.
    Seconds(0.25f);
    EXPECT_GT(image->transform()->localScale().y, 0.0f);
    EXPECT_EQ(before, banner->m_prevBannerIndex) << "the picture changes when the squash ends";
    Seconds(0.3f);
    EXPECT_NE(before, banner->m_prevBannerIndex);
    EXPECT_EQ(banner->m_prevBannerIndex, shownIndex());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(1.0f, image->transform()->localScale().y);

    // From then on a tap is logged too.
    banner->m_buttonBanner->onClick.Invoke();
    const std::string link = banner->m_linkBanner[size_t(banner->m_prevBannerIndex)];
    EXPECT_EQ(link, m_urls->back());
    EXPECT_EQ("BannerEvent/OpenUrl/" + link, m_events->back());

    // Never the same picture twice in a row.
    for (int i = 0; i < 30; ++i) {
        const int prev = banner->m_prevBannerIndex;
        banner->ChangeBanner();
        // The index changes partway through the animation, so each change is given time to finish
        // before it is compared.
        Seconds(1.0f);
        ASSERT_NE(prev, banner->m_prevBannerIndex) << "change " << i;
    }
}

TEST_F(NativeSlotTest, ACrossBannerWithOneOrNoPictureKeepsItsPicture) {
    GameObject* go = GameObject::CreateUI("Banner", main().transform());
    auto* image = go->AddComponent<Image>();
    auto* banner = go->AddComponent<CrossBanner>();
    // The picture and list are assigned before the first frame, in which the banner shows its
    // first picture.
    banner->m_imageBanner = image;
    banner->m_spriteBanner = {Sprite::Blank("only", 4, 2, 255)};
    Frames(1);
    EXPECT_EQ(image->sprite(), banner->m_spriteBanner[0]);
    banner->ChangeBanner();
    Seconds(1.0f);
    // With a single picture there is no other to choose, so the index stays at 0 instead of the
    // change looking for a different one.
    EXPECT_EQ(0, banner->m_prevBannerIndex);

    GameObject* empty = GameObject::CreateUI("Empty", main().transform());
    auto* emptyImage = empty->AddComponent<Image>();
    auto* none = empty->AddComponent<CrossBanner>();
    none->m_imageBanner = emptyImage;
    Frames(1);
    // With an empty list a change must have no effect, and the image object stays hidden.
    none->ChangeBanner();
    Seconds(1.0f);
    EXPECT_FALSE(emptyImage->gameObject()->activeSelf()) << "nothing to show";
}

}  // namespace
}  // namespace lb::test
