// The supporters panel: titles and card lines by system language, the joined language names,
// the Korean form, the fade on a turn of the screen, and opening and closing from settings.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/app/Tarnwell/Supporter.h"
#include "game/app/Tarnwell/SupporterPanel.h"
#include "screens/ScreensFixture.h"
#include "support/SoftwareVideo.h"

namespace lb::test {
namespace {

using Tarnwell::Supporter;
using Tarnwell::SupporterPanel;

// Runs the supporter card and panel against the real scene. A card is either built by hand in the
// running engine or reached through the settings popup. Texts are written from the engine's
// language, so a test that needs another language calls Launch first, which also ends the life of
// cards and panels from the previous engine.
class SupporterTest : public ScreensTest {
protected:
    /// A card written in the running engine's language, with the given name and flags.
    Supporter* MakeCard(const std::string& name, bool female, std::initializer_list<int> codes) {
        GameObject* go = GameObject::CreateUI("Card");
        // Inactive while it is being built, so that the component does not write its lines before
        // its texts and flags are set.
        go->SetActive(false);
        auto* card = go->AddComponent<Supporter>();
        auto text = [&](const char* n) {
            return GameObject::CreateUI(n, go->transform())->AddComponent<Text>();
        };
        card->txtName = text("Name");
        card->txtName->SetText(name);
        card->txtFrom = text("From");
        card->txtLanguage = text("Language");
        card->strFrom = "Leipzig";
        card->isFemale = female;
        // The position in this array is the language code: 0 is English, 5 Thai, 8 German. It must
        // keep the order that GetLanguageName uses, and codes must stay within 0 to 8, since the
        // index is not checked.
        bool* flags[] = {&card->english, &card->filipino, &card->spanish,
                         &card->chinese, &card->malay,    &card->thai,
                         &card->french,  &card->japanese, &card->german};
        for (int code : codes)
            *flags[code] = true;
        go->SetActive(true);  // created: the lines are written now
        return card;
    }
    // Needs the title state, where the settings button is active. A failed Click does not stop
    // this helper, so the result can be null and callers check it before use.
    SupporterPanel* OpenPanel() {
        Click("ButtonSettings");
        Frames(1);
        Click("ButtonSupporters");
        Frames(1);
        return m_engine->FindObjectOfType<SupporterPanel>();
    }
};

TEST_F(SupporterTest, CardLinesFollowTheSystemLanguage) {
    struct Case {
        const char* language;
        bool female;
        std::initializer_list<int> codes;
        const char* from;
        const char* line;
    };
    // The names are joined in code order, not in the order given: the German case passes {8, 0}
    // and still expects Englisch before Deutsch. With no flags set the colour tags stay, with
    // nothing between them.
    const Case cases[] = {
        {"de",
         false,
         {8, 0},
         "Von : Leipzig",
         "Er unterstützt uns \n<color='ORANGE'>Englisch,Deutsch</color>"},
        {"en",
         true,
         {0, 8},
         "From : Leipzig",
         "She supports us \n<color='ORANGE'>English,German</color>"},
        {"it",
         false,
         {0, 8},
         "From : Leipzig",  // outside the ten: English
         "He supports us \n<color='ORANGE'>English,German</color>"},
        {"en", false, {}, "From : Leipzig", "He supports us \n<color='ORANGE'></color>"},
        {"es",
         true,
         {1, 2},
         "De : Leipzig",
         "Ella nos apoya \n<color='ORANGE'>Filipino,Español</color>"},
        {"th", false, {5}, "จาก : Leipzig", "เขาสนับสนุนเรา \n<color='ORANGE'>ไทย</color>"},
        {"zh-Hant",
         true,
         {3, 4},
         "從 : Leipzig",
         "她支持我們 \n<color='ORANGE'>中文,馬來西亞文</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Launch(c.language, "US");
        Supporter* card = MakeCard("Lena", c.female, c.codes);
        EXPECT_EQ(c.from, card->txtFrom->text());
        EXPECT_EQ(c.line, card->txtLanguage->text());
    }
}

// The Korean sentence starts with the supporter's name instead of a pronoun, so the female flag
// must not change a character of it.
TEST_F(SupporterTest, KoreanCardsNameTheSupporterTheSameForWomenAndMen) {
    Launch("ko", "KR");
    for (bool female : {false, true}) {
        Supporter* card = MakeCard("Mara", female, {0, 1});
        EXPECT_EQ("출신 : Leipzig", card->txtFrom->text());
        EXPECT_EQ("Mara는\n<color='ORANGE'>영어,따갈로그어</color>를 지원합니다.",
                  card->txtLanguage->text());
    }
}

TEST_F(SupporterTest, LanguageNamesOutsideTheTableAreEmpty) {
    Launch("fr", "FR");
    EXPECT_EQ("thaï", Supporter::GetLanguageName(5));
    // 9 is one past German, the last code, and -1 lies below the first; both must give an empty
    // name.
    EXPECT_EQ("", Supporter::GetLanguageName(9));
    EXPECT_EQ("", Supporter::GetLanguageName(-1));
}

TEST_F(SupporterTest, SettingsOpensThePanelInTheLanguageAndCloseDestroysIt) {
    struct Case {
        const char* language;
        const char* title1;
        const char* title3;
    };
    for (const Case& c :
         {Case{"ko", "도움주신 분들", "감사합니다."}, Case{"it", "TARNWELL PEOPLE", "THANK YOU"},
          Case{"zh-Hans", "TARNWELL 人物", "谢谢您"}}) {
        SCOPED_TRACE(c.language);
        // Launch runs this before it loads the scene, so the stored setting is in place when the
        // scene's scripts start.
        Launch(c.language, "US", [] { Prefs::SetInt("StipulationAllowed", 1); });
        SupporterPanel* panel = OpenPanel();
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(c.title1, panel->txtTitle1->text());
        EXPECT_EQ(c.title3, panel->txtTitle3->text());
        EXPECT_EQ(5u, panel->contents->transform()->childCount());
        EXPECT_EQ(Vec2(0, 0), panel->rtPopup->anchoredPosition());
        Click("ButtonClosePanel");
        // The closing gets a frame to take effect before the panel is searched for.
        Frames(1);
        EXPECT_EQ(nullptr, m_engine->FindObjectOfType<SupporterPanel>());
        EXPECT_TRUE(IsOpen(gs().m_popupPause));
    }
    // The back key closes the panel before the popup under it.
    OpenPanel();
    // One press may close only the top layer. Two frames pass, so a press handled twice would
    // close the settings popup too and fail the last check.
    m_engine->input().QueueBackKey();
    Frames(2);
    EXPECT_EQ(nullptr, m_engine->FindObjectOfType<SupporterPanel>());
    EXPECT_TRUE(IsOpen(gs().m_popupPause));
}

TEST_F(SupporterTest, TurningToLandscapeFadesThePanelInAgainFromTransparent) {
    SupporterPanel* panel = OpenPanel();
    ASSERT_NE(nullptr, panel);
    Seconds(20);  // any first fade has ended
    ASSERT_EQ(1.0f, panel->canvasGroup->alpha());
    EXPECT_EQ(ScreenOrientation::Portrait, panel->lastOrientation);

    // Wider than high now, which the panel must notice by itself within the next frame.
    m_engine->device().SetScreenSize(960, 540);
    Frames(1);
    EXPECT_EQ(ScreenOrientation::LandscapeLeft, panel->lastOrientation);
    // Not compared with zero, because the frame that restarts the fade may already have added a
    // first small step.
    EXPECT_LT(panel->canvasGroup->alpha(), 0.01f);
    EXPECT_TRUE(panel->contents->GetComponent<VerticalLayoutGroup>()->enabled());
    // The fade's step grows with the time since it began: slow at first, nearly done by 1.5 s.
    Seconds(0.3f);
    // The two bounds rule out a fade that is stuck at the start and one that jumps straight to
    // opaque.
    const float early = panel->canvasGroup->alpha();
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(early, 0.4f);
    Seconds(1.2f);
    EXPECT_GT(panel->canvasGroup->alpha(), 0.95f);
    // Long enough for the fade to finish; alpha must then be exactly 1, not merely close to it.
    Seconds(20);
    EXPECT_EQ(1.0f, panel->canvasGroup->alpha());

    // Back to portrait: the fade starts over.
    m_engine->device().SetScreenSize(540, 960);
    Frames(1);
    EXPECT_EQ(ScreenOrientation::Portrait, panel->lastOrientation);
    // Alpha was 1 just before the turn, so a value near zero can only come from a new fade.
    EXPECT_LT(panel->canvasGroup->alpha(), 0.01f);
}

// In landscape the panel fades in from transparent at once; its background covers the settings
// popup from the first frame: beside the cards the screen is drawn as it is once the fade ends.
TEST_F(SupporterTest, NothingShowsThroughThePanelWhileItFadesIn) {
    Launch("en", "US", [] {
        Engine::Get().device().SetScreenSize(2048, 1536);
        Prefs::SetInt("StipulationAllowed", 1);
    });
    auto video = OpenSoftwareVideo(2048, 1536);
    ASSERT_TRUE(video) << "no renderer";
    m_engine->SetRenderBackend(std::make_unique<sdl::SdlRenderBackend>(video));
    SupporterPanel* panel = OpenPanel();
    ASSERT_NE(nullptr, panel);
    Frames(1);
    ASSERT_LT(panel->canvasGroup->alpha(), 0.05f);
    const auto fading = ScreenCapture::CaptureFrame();
    Seconds(4);
    ASSERT_GT(panel->canvasGroup->alpha(), 0.999f);
    const auto shown = ScreenCapture::CaptureFrame();
    ASSERT_TRUE(fading && shown);
    // The left strip, below the corner buttons: only the panel's background is drawn there.
    int worst = 0;
    for (int y = 300; y < 1500; y += 7)
        for (int x = 30; x < 500; x += 7)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * 2048 + size_t(x)) * 3 + size_t(c);
                worst = std::max(worst, std::abs(int(fading->rgb[i]) - int(shown->rgb[i])));
            }
    EXPECT_LE(worst, 2);
}

}  // namespace
}  // namespace lb::test
