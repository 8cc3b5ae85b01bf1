// The play state's parts at every screen shape, read from the real scene as laid out: the top
// banner's room, the best score, the score, the pause button, the board panel and the slots
// keep apart and on screen, also once the score and the best score have grown long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Text.h"
#include "game/board/BlockSelector.h"
#include "game/services/ads/AdsManager.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

/// A box in world units.
struct Box {
    float left, bottom, right, top;
};

Box BoxOf(const RectTransform& rt) {
    Vec2 c[4];
    rt.GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
            std::max(c[0].y, c[2].y)};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string Describe(const Box& b) {
    return "[" + std::to_string(int(b.left)) + ", " + std::to_string(int(b.bottom)) + " .. " +
           std::to_string(int(b.right)) + ", " + std::to_string(int(b.top)) + "]";
}

class TopBarLayoutTest : public ScreensTest {
protected:
    void LaunchAt(int w, int h) {
        Launch("en", "US", [this, w, h] {
            m_engine->device().SetScreenSize(w, h);
            m_engine->input().SetScreenHeight(float(h));
        });
        StartFromTitle();
        if (FindButton("ButtonGotIt"))  // the tutorial, in the first game only
            Click("ButtonGotIt");
        Seconds(0.5f);
    }

    /// The screen and the banner's room at its top, in world units.
    void ScreenBoxes(Box& screen, Box& banner) {
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const Device& d = m_engine->device();
        const Vec3 low = camera->ScreenToWorldPoint({0, 0, 0});
        const Vec3 high =
            camera->ScreenToWorldPoint({float(d.screenWidth()), float(d.screenHeight()), 0});
        screen = {low.x, low.y, high.x, high.y};
        AdsManager* ads = AdsManager::Existing();
        ASSERT_NE(ads, nullptr);
        const float room = float(ads->GetBannerHeight()) / camera->pixelsPerUnit();
        banner = {low.x, high.y - room, high.x, high.y};
    }

    /// Everything apart and on screen, and each number within its box.
    void ExpectLaidOut() {
        Box screen{}, banner{};
        ScreenBoxes(screen, banner);
        Text& score = *gs().m_textScore;
        Text& best = *gs().m_textBestScore;
        const Box scoreBox = BoxOf(*score.rectTransform());
        const Box bestBox = BoxOf(*best.rectTransform());
        const Box pause = BoxOf(*FindButton(screens::kPauseButton)->rectTransform());
        const Box board = BoxOf(*gm().m_controlPanel->Find("BoardPanel")->rectTransform());
        SCOPED_TRACE("score " + score.text() + " " + Describe(scoreBox) + ", best " +
                     Describe(bestBox) + ", pause " + Describe(pause) + ", board " +
                     Describe(board) + ", banner " + Describe(banner));

        const std::vector<std::pair<const char*, Box>> top = {
            {"banner", banner}, {"best", bestBox}, {"score", scoreBox}, {"pause", pause}};
        for (size_t i = 0; i < top.size(); ++i) {
            EXPECT_FALSE(Overlap(top[i].second, board)) << top[i].first << " over the board";
            for (size_t j = i + 1; j < top.size(); ++j)
                EXPECT_FALSE(Overlap(top[i].second, top[j].second))
                    << top[i].first << " meets " << top[j].first;
        }
        for (Text* t : {&score, &best}) {
            const float drawn =
                TextMeasurer::Current().Measure(t->text(), t->fontSize, true, t->richText, 0).x;
            EXPECT_LE(drawn, t->rectTransform()->rect().width + 0.5f)
                << t->text() << " is wider than its box at size " << t->fontSize;
        }
        EXPECT_GE(board.left, screen.left);
        EXPECT_LE(board.right, screen.right);

        const Box hint = BoxOf(*FindButton(screens::kHintButton)->rectTransform());
        for (BlockSelector* slot : gm().m_blockSelectors) {
            const Box s = BoxOf(*slot->rectTransform());
            EXPECT_GE(s.left, screen.left) << "slot off screen " << Describe(s);
            EXPECT_LE(s.right, screen.right) << "slot off screen " << Describe(s);
            EXPECT_GE(s.bottom, screen.bottom) << "slot off screen " << Describe(s);
            EXPECT_FALSE(Overlap(s, board)) << "slot over the board " << Describe(s);
            EXPECT_FALSE(Overlap(s, hint))
                << "the hint button " << Describe(hint) << " over a slot " << Describe(s);
        }
    }
};

TEST_F(TopBarLayoutTest, PartsKeepApartAtEveryShapeAndWithLongScores) {
    const std::pair<int, int> sizes[] = {{540, 960},   {1080, 2400}, {1200, 1920},
                                         {1536, 2048}, {2048, 1536}, {960, 540}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        LaunchAt(w, h);
        ExpectLaidOut();
        // A new best as it is made: the score and the best score grow together.
        for (const int add : {214'240, 1'928'160, 2'000'000'000}) {
            gs().SetScore(add);
            Seconds(2);
            ExpectLaidOut();
        }
        EXPECT_EQ(gs().m_textScore->text(), std::to_string(2'142'400 + 2'000'000'000))
            << "the number is drawn as the game writes it";
    }
}

}  // namespace
}  // namespace lb::test
