// The main screen: the consent decision at the first run, the sound switches, the tutorial at
// the first start, the pause panel and its video request, the back key, sharing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/popups/PopupCloseGame.h"
#include "game/app/popups/PopupPause.h"
#include "game/app/popups/PopupTutorial.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/config/Define.h"
#include "screens/ScreensFixture.h"
#include "sdk/core/SdkContext.h"

namespace lb::test {
namespace {

TEST_F(ScreensTest, ConsentPopupAtTheFirstRunFollowsLanguageCountryAndStoredAnswers) {
    struct Case {
        const char* language;
        const char* country;
        int allowed, allowedEU;
        bool terms, eu;
    };
    const Case cases[] = {
        {"ko", "KR", 0, 0, true, false},   // Korean: the terms, never the EU popup first
        {"ko", "DE", 0, 0, true, false},   // Korean in the EU, terms not yet accepted
        {"ko", "DE", 1, 0, false, true},   // terms accepted: the EU popup
        {"en", "FR", 0, 0, false, true},   // EU country
        {"en", "FR", 0, 1, false, false},  // EU consent given
        {"en", "US", 0, 0, false, false},  // elsewhere
        {"ja", "JP", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << "_" << c.country << " allowed "
                                        << c.allowed << "/" << c.allowedEU);
        Launch(c.language, c.country, [&] {
            Prefs::SetInt(StoredKeys::StipulationAllowed, c.allowed);
            Prefs::SetInt(StoredKeys::StipulationAllowedEU, c.allowedEU);
        });
        EXPECT_EQ(c.terms, IsOpen(gs().m_popupStipulation));
        EXPECT_EQ(c.eu, IsOpen(gs().m_popupStipulationEU));
        // The decorations hide exactly while a consent popup is shown.
        ASSERT_FALSE(main().m_torchs.empty());
        EXPECT_EQ(!(c.terms || c.eu), main().m_torchs[0]->activeSelf());
    }
}

// The title's best score: the crown sits just before the text and the two are centred as one
// row, for a short and a long number, in languages with short and long words.
TEST_F(ScreensTest, TheTitleCrownKeepsItsPlaceBeforeTheBestScore) {
    auto edges = [](const RectTransform& rt) {
        Vec2 c[4];
        rt.GetWorldCorners(c);
        return std::pair{std::min(c[0].x, c[2].x), std::max(c[0].x, c[2].x)};
    };
    for (const char* language : {"en", "fr", "ja"})
        for (int best : {7, 123456, 2147483647}) {
            Launch(language, "US", [best] { Static::s_userInfo().m_bestScore = best; });
            Frames(1);
            const GameObject* title = GameObject::Find("Title");
            ASSERT_NE(title, nullptr);
            const Text* text = title->transform()->Find("Best")->gameObject()->GetComponent<Text>();
            const RectTransform* crown =
                title->transform()->Find("Crown")->gameObject()->rectTransform();
            ASSERT_NE(text->text().find(std::to_string(best)), std::string::npos) << text->text();
            const float width = TextMeasurer::Current()
                                    .Measure(text->text(), text->drawnFontSize(), true, true, 0)
                                    .x;
            const auto [boxLeft, boxRight] = edges(*text->rectTransform());
            const float textLeft = (boxLeft + boxRight) / 2 - width / 2;
            const auto [crownLeft, crownRight] = edges(*crown);
            const std::string what = std::string(language) + " " + std::to_string(best);
            EXPECT_NEAR(textLeft - crownRight, 10, 1) << what;
            EXPECT_NEAR(crownLeft + (textLeft + width - crownLeft) / 2, 0, 1) << what;
        }
}

TEST_F(ScreensTest, EUCountryCodesCompareInEitherCase) {
    for (const char* code : {"DE", "de", "Gb", "hu", "GR"})
        EXPECT_TRUE(MainManager::IsEUCountryCode(code)) << code;
    for (const char* code : {"US", "us", "", "D", "DEU", "CH", "NO"})
        EXPECT_FALSE(MainManager::IsEUCountryCode(code)) << code;
}

TEST_F(ScreensTest, SoundSwitchesShowTheStoredValues) {
    struct Case {
        int bgm, fx;  // -1: absent
        bool bgmOn, fxOn;
    };
    for (const Case& c :
         {Case{0, -1, true, false}, Case{1, 0, false, true}, Case{-1, -1, false, false}}) {
        SCOPED_TRACE(testing::Message() << "IsBgmOn " << c.bgm << " IsFxOn " << c.fx);
        Launch("en", "US", [&] {
            Prefs::DeleteKey(StoredKeys::IsBgmOn);
            Prefs::DeleteKey(StoredKeys::IsFxOn);
            if (c.bgm >= 0)
                Prefs::SetInt(StoredKeys::IsBgmOn, c.bgm);
            if (c.fx >= 0)
                Prefs::SetInt(StoredKeys::IsFxOn, c.fx);
        });
        EXPECT_EQ(c.bgmOn, main().m_toggleBgm->isOn());
        EXPECT_EQ(c.fxOn, main().m_toggleFx->isOn());
        // The settings popup reads the same switches when it opens.
        Click("ButtonSettings");
        Frames(2);
        auto* settings = PopupIn<PopupPause>(gs().m_popupPause);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(c.bgmOn, settings->m_toggleBgm->isOn());
        EXPECT_EQ(c.fxOn, settings->m_toggleFx->isOn());
    }
    // A change is stored at once: on means off.
    main().m_toggleFx->SetIsOn(true);
    EXPECT_EQ(0, Prefs::GetInt(StoredKeys::IsFxOn, 1));
    main().m_toggleBgm->SetIsOn(true);
    EXPECT_EQ(0, Prefs::GetInt(StoredKeys::IsBgmOn, 1));
}

TEST_F(ScreensTest, PlayStartsTheGameAndTheTutorialOpensAtTheFirstStartOnly) {
    EXPECT_TRUE(gs().m_isGameOver) << "the title waits";
    StartFromTitle();
    EXPECT_FALSE(gs().m_isGameOver);
    EXPECT_TRUE(AdsManager::Instance()->isBannerShow);
    EXPECT_EQ(AdsManager::Placement::Light, AdsManager::Instance()->placement)
        << "a light interstitial";
    EXPECT_EQ(1, Count("GamePlay/GameStart/"));
    ASSERT_TRUE(IsOpen(gs().m_popupTutorial));
    EXPECT_EQ(1, Prefs::GetInt(StoredKeys::IsShownTutorial, 0));
    Click("ButtonGotIt");
    Frames(1);
    EXPECT_FALSE(IsOpen(gs().m_popupTutorial));

    // Back to the title and into a second game: no tutorial.
    Click(screens::kPauseButton);
    Seconds(0.4f);
    Click("ButtonHome");
    Seconds(0.6f);
    EXPECT_FALSE(AdsManager::Instance()->isBannerShow);
    EXPECT_EQ(1, Count("GamePlay/GoToMain/"));
    ASSERT_NE(FindButton(screens::kPlayButton), nullptr) << "the title is back";
    StartFromTitle();
    EXPECT_FALSE(IsOpen(gs().m_popupTutorial));
}

TEST_F(ScreensTest, PausePanelOpensClosesAndAsksForAVideoHalfTheTime) {
    StartFromTitle();
    Click("ButtonGotIt");
    AdsManager& ads = *AdsManager::Instance();
    GameObject* panel = main().m_animatorPause->transform()->Find("Panel")->gameObject();

    Click(screens::kPauseButton);
    Seconds(0.4f);
    EXPECT_TRUE(main().isOn);
    EXPECT_TRUE(panel->activeSelf());
    Click("ButtonResume");
    Seconds(0.4f);
    EXPECT_FALSE(main().isOn);
    EXPECT_FALSE(panel->activeSelf());

    // A silent close never asks for an ad.
    const int before = ads.totalRequestCount;
    main().OnShowPause();
    main().ClosePause();
    EXPECT_EQ(before, ads.totalRequestCount);
    EXPECT_FALSE(main().isOn);

    // Closes through the pause button ask for a video with a uniform draw of 0 or 1.
    const int closes = 200;
    for (int i = 0; i < closes; ++i) {
        main().OnShowPause();
        main().OnShowPause();
    }
    const int videos = ads.totalRequestCount - before;
    EXPECT_GT(videos, closes / 4);
    EXPECT_LT(videos, closes * 3 / 4);

    // After a game over the pause button can only close the panel.
    gs().m_isGameOver = true;
    main().OnShowPause();
    EXPECT_FALSE(main().isOn);
    main().isOn = true;
    main().OnShowPause();
    EXPECT_FALSE(main().isOn);
}

class BackKeyTest : public ScreensTest {
protected:
    void Back() {
        m_engine->input().QueueBackKey();
        Frames(3);
    }
    /// A popup that stays in the scene, shown, with a close button that hides it.
    GameObject* CanvasPopup() {
        GameObject* go = GameObject::CreateUI("CanvasPopup", main().transform());
        auto* popup = go->AddComponent<PopupTutorial>();
        popup->m_isCanvas = true;
        GameObject* close = GameObject::CreateUI("Close", go->transform());
        auto* button = close->AddComponent<Button>();
        Ref<GameObject> self(go);
        button->onClick.AddListener([self] { self->SetActive(false); });
        popup->m_button = button;
        Frames(1);
        return go;
    }
};

TEST_F(BackKeyTest, WithNothingOpenTheExitPopupOpensAndItsCloseComesBack) {
    StartFromTitle();
    Click("ButtonGotIt");
    Frames(2);
    Back();
    ASSERT_TRUE(IsOpen(gs().m_popupExit));
    auto* exit = PopupIn<PopupCloseGame>(gs().m_popupExit);
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(bool(exit->m_callback)) << "the board's touch is given back on close";
    int calls = 0;
    auto original = exit->m_callback;
    exit->SetCloseCallback([&] {
        ++calls;
        original();
    });
    // The back key again closes it through its close button.
    Back();
    EXPECT_FALSE(IsOpen(gs().m_popupExit));
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(m_engine->quitRequested());

    // Quitting does not run the callback.
    Back();
    exit = PopupIn<PopupCloseGame>(gs().m_popupExit);
    ASSERT_NE(exit, nullptr);
    calls = 0;
    exit->SetCloseCallback([&] { ++calls; });
    Click("ButtonQuit");
    EXPECT_TRUE(m_engine->quitRequested());
    EXPECT_EQ(0, calls);
}

TEST_F(BackKeyTest, TheLastCreatedPopupWinsOverShownCanvasPopups) {
    GameObject* canvasPopup = CanvasPopup();
    gs().m_popupTutorial->SetActive(true);
    Frames(2);
    // The tutorial (created on opening) is closed first, the canvas popup stays.
    Back();
    EXPECT_FALSE(IsOpen(gs().m_popupTutorial));
    EXPECT_TRUE(canvasPopup->activeSelf());
    // Then the shown canvas popup.
    Back();
    EXPECT_FALSE(canvasPopup->activeSelf());
    EXPECT_FALSE(IsOpen(gs().m_popupExit));
    // A hidden canvas popup no longer counts: the exit popup opens.
    Back();
    EXPECT_TRUE(IsOpen(gs().m_popupExit));
}

TEST_F(BackKeyTest, AnInactiveCloseButtonOnTheTopPopupMeansNothingHappens) {
    GameObject* canvasPopup = CanvasPopup();
    gs().m_popupTutorial->SetActive(true);
    Frames(2);
    Button* gotIt = FindButton("ButtonGotIt");
    ASSERT_NE(gotIt, nullptr);
    gotIt->gameObject()->SetActive(false);
    Back();
    EXPECT_TRUE(IsOpen(gs().m_popupTutorial));
    EXPECT_TRUE(canvasPopup->activeSelf());
    EXPECT_FALSE(IsOpen(gs().m_popupExit));
}

/// A renderer stand-in that can be read back: a 4 x 2 frame and a fixed "PNG".
class FakeCapture : public RenderBackend, public ScreenCapturer {
public:
    void Render(Engine&) override {}
    std::optional<CapturedImage> CaptureFrame() override {
        ++captures;
        return CapturedImage{4, 2, std::vector<uint8_t>(24, 200)};
    }
    std::optional<std::vector<uint8_t>> EncodePng(const CapturedImage&) override {
        return std::vector<uint8_t>{0x89, 'P', 'N', 'G'};
    }
    int captures = 0;
};

TEST_F(ScreensTest, TwoTapsOnShareMakeOneShareAndTwoEvents) {
    auto backend = std::make_unique<FakeCapture>();
    FakeCapture* capture = backend.get();
    m_engine->SetRenderBackend(std::move(backend));
    Click("ButtonShare");
    Click("ButtonShare");
    EXPECT_TRUE(main().m_isProcessing);
    Frames(2);
    EXPECT_FALSE(main().m_isProcessing);
    EXPECT_EQ(2, Count("MainBtn/ShareGame/"));
    EXPECT_EQ(1, capture->captures);
    const auto file = m_dir.path() / "share.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    // The text goes to the clipboard and the share sheet says so; the picture stays put.
    ASSERT_EQ(1u, m_shared->size());
    EXPECT_EQ("text:" + Define::Get().ShareText(), (*m_shared)[0]);
    ASSERT_TRUE(Sdk::Get().context().shareSheet);
    Click("ShareSheetDone");
    Frames(1);
    EXPECT_FALSE(Sdk::Get().context().shareSheet);

    // A later tap shares again, replacing the file.
    Click("ButtonShare");
    Frames(2);
    EXPECT_EQ(2, capture->captures);
}

TEST_F(ScreensTest, WithoutACapturingRendererNothingIsSharedAndShareCanBeRetried) {
    Click("ButtonShare");
    Frames(2);
    EXPECT_FALSE(main().m_isProcessing);
    EXPECT_TRUE(m_shared->empty());
}

}  // namespace
}  // namespace lb::test
