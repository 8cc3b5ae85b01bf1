// The advertising a player sees, drawn off screen at a phone size (and a tablet size when the
// pictures are kept in $LB_SCREENSHOT_DIR): the banner over play, with the top bar kept clear
// of it, and the native-ad slots of the pause panel and the game-over popup showing a native
// ad (wide, square-ish and tall pictures) or the cross-promotion banner.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "game/data/StoredKeys.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/CrossBanner.h"
#include "game/services/ads/NativeAdObject.h"
#include "screens/ShotFixture.h"
#include "sdk/adnetwork/DesktopNativeAd.h"
#include "sdk/ads/AdOverlays.h"

namespace lb::test {
namespace {

struct Size {
    int w, h;
};

class AdsShotTest : public ShotTest {
protected:
    /// A returning player at `w` x `h` with ads that load in 0.2 s.
    void Open(int w, int h, const std::function<void(SdkSettings&)>& tune = {}) {
        m_sdkSettings = {};
        m_sdkSettings.ads.loadSeconds = m_sdkSettings.adNetwork.loadSeconds = 0.2;
        if (tune)
            tune(m_sdkSettings);
        Launch("en", "US", [w, h] {
            Engine::Get().device().SetScreenSize(w, h);
            Prefs::SetInt(StoredKeys::IsShownTutorial, 1);
        });
        DrawAt(w, h);
        Seconds(1.0f);  // both SDKs start; the banner and a native ad load
    }
    /// Closes an interstitial on screen once its close button shows.
    void CloseInterstitial() {
        if (AdsManager::Instance()->isFullscreenAdsShowing) {
            Seconds(2.1f);
            Click("AdClose");
        }
        Seconds(0.3f);
    }
    /// Into a game, past the start's interstitial.
    void PlayPastTheInterstitial() {
        StartFromTitle();
        Frames(2);
        CloseInterstitial();
    }
    /// The slot of the open pause panel.
    NativeAdObject* PauseSlot() {
        for (NativeAdObject* slot : m_engine->FindObjectsOfType<NativeAdObject>())
            if (slot->gameObject()->activeInHierarchy())
                return slot;
        return nullptr;
    }
    Vec2 WorldOf(GameObject* go) { return go->transform()->position().xy(); }
    /// The banner strip's content on screen, if any.
    BannerStrip* VisibleBanner() {
        for (BannerStrip* s : m_engine->FindObjectsOfType<BannerStrip>())
            if (s->content && s->content->activeSelf())
                return s;
        return nullptr;
    }
};

TEST_F(AdsShotTest, BannerOverPlayAndNativeSlotsWithAnAdOrTheCrossBanner) {
    for (Size s : {Size{540, 960}, Size{1536, 2048}}) {
        if (s.w > 1000 && !Keeping())
            continue;
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Open(s.w, s.h);
        PlayPastTheInterstitial();
        BannerStrip* banner = VisibleBanner();
        ASSERT_NE(banner, nullptr) << "the banner shows during play";
        EXPECT_EQ(s.w > 1000, AdsManager::Instance()->isTablet);
        // The top bar starts below the banner.
        const float bannerBottom = WorldOf(banner->ad.get()).y - banner->worldHeight() / 2;
        Button* pause = FindButton(screens::kPauseButton);
        ASSERT_NE(pause, nullptr);
        EXPECT_LT(WorldOf(pause->gameObject()).y + 38, bannerBottom + 1);
        ShotAs("ads-play-banner-" + m_size,
               WorldOf(banner->ad->transform()->Find("AdBannerCallToAction")->gameObject()));

        Click(screens::kPauseButton);
        Seconds(0.6f);
        NativeAdObject* slot = PauseSlot();
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->m_isShownNativeAd);
        EXPECT_TRUE(slot->m_nativeObject->activeSelf());
        EXPECT_FALSE(slot->m_crossObject->activeSelf());
        ShotAs("ads-pause-native-" + m_size, WorldOf(slot->m_buttonInstall.get()));
        Click("ButtonResume");
        Frames(2);
        CloseInterstitial();  // a video half the time

        gs().m_score = 1234;
        gs().m_isGameOver = true;
        Prefs::SetInt(StoredKeys::IsReivew, 1);
        gs().ShowGameOver();
        Seconds(0.6f);
        ShotAs("ads-gameover-native-" + m_size, WorldOf(FindButton("ButtonInstall")->gameObject()));
        ASSERT_NE(FindButton("ButtonReplay"), nullptr);
        // The card's lowest buttons stay above the slot.
        EXPECT_GT(WorldOf(FindButton("ButtonRate")->gameObject()).y - 38,
                  WorldOf(FindButton("ButtonInstall")->gameObject()).y + 125 - 76 / 2.f);

        // Without a native ad the slots show the cross-promotion banner.
        Open(s.w, s.h, [](SdkSettings& ss) { ss.adNetwork.control.decline = true; });
        PlayPastTheInterstitial();
        Click(screens::kPauseButton);
        Seconds(0.6f);
        slot = PauseSlot();
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(slot->m_nativeObject->activeSelf());
        EXPECT_TRUE(slot->m_crossObject->activeSelf());
        auto* cross = slot->m_crossObject->GetComponent<CrossBanner>();
        ASSERT_NE(cross, nullptr);
        ShotAs("ads-pause-cross-" + m_size, WorldOf(cross->m_imageBanner->gameObject()));
    }
}

TEST_F(AdsShotTest, TheNativePictureFitsItsBoxWhateverItsShape) {
    struct Case {
        const char* name;
        int w, h;
    };
    for (Case c : {Case{"wide", 1200, 628}, Case{"squarish", 1200, 1000}, Case{"tall", 600, 1200},
                   Case{"no-icon", 0, 0}}) {
        SCOPED_TRACE(c.name);
        Open(540, 960, [c](SdkSettings& ss) {
            ss.adNetwork.imageWidth = c.w;
            ss.adNetwork.imageHeight = c.h;
            ss.adNetwork.icon = c.w != 0;
        });
        PlayPastTheInterstitial();
        Click(screens::kPauseButton);
        Seconds(0.6f);
        NativeAdObject* slot = PauseSlot();
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->m_isShownNativeAd);
        const Vec2 box = slot->m_imageOriginSize;
        const Vec2 size = slot->m_imageNativeAdsImage->rectTransform()->sizeDelta();
        EXPECT_LE(size.x, box.x + 0.01f);
        EXPECT_LE(size.y, box.y + 0.01f);
        EXPECT_TRUE(std::abs(size.x - box.x) < 0.01f || std::abs(size.y - box.y) < 0.01f)
            << "one side fills the box";
        EXPECT_EQ(c.w != 0, slot->m_imageNativeIcon->gameObject()->activeSelf());
        ShotAs(std::string("ads-native-") + c.name, WorldOf(slot->m_buttonInstall.get()));
    }
}

}  // namespace
}  // namespace lb::test
