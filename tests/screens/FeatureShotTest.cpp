// The consent popups, the gift, the hint and the supporters panel drawn off screen in every
// language the game writes, at a phone size (and at a tablet size when the pictures are kept). The
// pictures go to $LB_SCREENSHOT_DIR when it is set; the test checks that each state draws something
// at its main control.
#include <gtest/gtest.h>

#include "game/board/Hint.h"
#include "game/board/HintProposal.h"
#include "game/data/StoredKeys.h"
#include "screens/ShotFixture.h"

namespace lb::test {
namespace {

struct Size {
    int w, h;
};

class FeatureShotTest : public ShotTest {
protected:
    /// Starts the scene in `language` and `country` as a new player, drawn at `w` x `h`.
    void Open(const std::string& language, const std::string& country, int w = 540, int h = 960) {
        Launch(language, country, [] {
            Prefs::DeleteKey(StoredKeys::StipulationAllowed);
            Prefs::DeleteKey(StoredKeys::StipulationAllowedEU);
        });
        DrawAt(w, h);
        m_name = language + "-" + m_size;
    }
    void Shot(const std::string& what, Vec2 world) { ShotAs(what + "-" + m_name, world); }
    static bool Tablet() { return Keeping(); }

    std::string m_name;
};

TEST_F(FeatureShotTest, GiftOnTheTitleInItsPopupAndCountingDown) {
    for (Size s : {Size{540, 960}, Size{1536, 2048}}) {
        if (s.w > 1000 && !Tablet())
            continue;
        Open("en", "US", s.w, s.h);
        Shot("gift-due", {-236, 502});
        Click("ButtonGift");
        Seconds(0.5f);
        Shot("gift-popup", {0, -230});
        Click("ButtonClaim");
        Seconds(1.5f);
        Shot("gift-countdown", {-243, 522});
        StartFromTitle();
        Click("ButtonGotIt");
        Click(screens::kPauseButton);
        Seconds(0.6f);
        Shot("gift-pause", {-179, -106});
    }
}

class LanguageShotTest : public FeatureShotTest, public testing::WithParamInterface<const char*> {};

TEST_P(LanguageShotTest, ConsentAndSupportersPanel) {
    const std::string language = GetParam();
    // Drawing is slow in the sanitizer builds: unless the pictures are kept, one language of
    // each kind of script is enough.
    if (!Tablet() && language != "th" && language != "ko" && language != "zh-Hant" &&
        language != "de")
        GTEST_SKIP() << "set LB_SCREENSHOT_DIR to draw every language";
    for (Size s : {Size{540, 960}, Size{1536, 2048}}) {
        if (s.w > 1000 && !Tablet())
            continue;
        // Korean devices are asked the terms first; the others in the EU the data consent.
        Open(language, "DE", s.w, s.h);
        Seconds(0.5f);
        Shot("consent", language == "ko" ? Vec2{0, 40} : Vec2{0, -282});
        EXPECT_TRUE(IsOpen(language == "ko" ? gs().m_popupStipulation : gs().m_popupStipulationEU));
        gs().m_popupStipulation->SetActive(false);
        gs().m_popupStipulationEU->SetActive(false);
        Click("ButtonSettings");
        Seconds(0.5f);
        Click("ButtonSupporters");
        Seconds(2.0f);
        Shot("supporters", {0, 100});
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageShotTest,
                         testing::Values("fr", "de", "id", "ja", "ko", "es", "th", "zh-Hans",
                                         "zh-Hant", "en", "it"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(FeatureShotTest, HintButtonAndAShownHint) {
    for (Size s : {Size{540, 960}, Size{1536, 2048}}) {
        if (s.w > 1000 && !Tablet())
            continue;
        Open("en", "US", s.w, s.h);
        Hint::Instance()->IncreaseHintCount(3);
        StartFromTitle();
        if (FindButton("ButtonGotIt"))  // the first start's tutorial
            Click("ButtonGotIt");
        Seconds(0.5f);
        // A board in play: the bottom rows nearly full.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 8; ++c)
                if ((c + 2 * r) % 5 != 0)
                    gm().PutBlock({c, r}, (c + r) % 10);
        gm().GameOverChecker();
        const Vec2 at = FindButton(screens::kHintButton)->transform()->position().xy();
        Shot("hint-button", at);
        const auto move = ProposeHint(gm());
        ASSERT_TRUE(move);
        Click(screens::kHintButton);
        Seconds(0.6f);
        Shot("hint-shown", game::CellCentre(move->anchor.col, move->anchor.row));
        Seconds(2.0f);
        Hint::Instance()->DecreaseHintCount(99);
        Shot("hint-none", at);
    }
}

}  // namespace
}  // namespace lb::test
