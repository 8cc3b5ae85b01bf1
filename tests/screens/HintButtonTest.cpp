// The hint button in play, tapped through the pointer: it spends a stored hint and outlines
// the solver's placement in the piece's colour for about two seconds; with no hint left it is
// greyed and a tap says where hints come from.
#include <gtest/gtest.h>

#include "content/screens/ScreenNotice.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Viewport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/HintButton.h"
#include "game/board/BlockSelector.h"
#include "game/board/Hint.h"
#include "game/board/HintProposal.h"
#include "game/board/MovePanel.h"
#include "game/board/Tile.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

class HintButtonTest : public ScreensTest {
protected:
    /// Into a game with `hints` stored, the tutorial closed, and row 0 full but for column 3
    /// and a single block in slot 1, the other slots used: the hint is the single on (3, 0).
    void Play(int hints) {
        Hint::Instance()->IncreaseHintCount(hints);
        StartFromTitle();
        Click("ButtonGotIt");
        Seconds(0.5f);
        for (int c = 0; c < 8; ++c)
            if (c != 3)
                gm().PutBlock({c, 0}, 4);
        BlockSelector& s = *gm().m_blockSelectors[1];
        s.transform()->DestroyChildren();
        s.m_randNum = 0;
        s.m_blockType = 0;
        s.SetLoadBlock();
        for (int k : {0, 2}) {
            gm().m_game.EmptySlot(k);
            gm().m_blockSelectors[size_t(k)]->transform()->DestroyChildren();
        }
        gm().GameOverChecker();
        Seconds(0.4f);
    }
    void Tap(Vec2 world) {
        m_engine->input().QueuePointerDown(Viewport{}.WorldToScreen(world));
        Frames(1);
        m_engine->input().QueuePointerUp();
        Frames(1);
    }
    /// Taps the hint button where it is drawn.
    void TapHint() {
        GameObject* go = FindButton(screens::kHintButton)->gameObject();
        Tap(go->transform()->position().xy());
    }
    HintButton& button() {
        return *FindButton(screens::kHintButton)->gameObject()->GetComponent<HintButton>();
    }
    /// The cells whose hint outline is shown.
    std::vector<CellPos> Outlined() {
        std::vector<CellPos> out;
        for (const auto& row : gm().m_tiles)
            for (Tile* t : row)
                if (t->m_imageHint->gameObject()->activeInHierarchy())
                    out.push_back(t->cell());
        return out;
    }
};

TEST_F(HintButtonTest, ATapSpendsAHintAndOutlinesThePlacementForTwoSeconds) {
    Play(2);
    const auto proposal = ProposeHint(gm());
    ASSERT_TRUE(proposal);
    EXPECT_EQ(*proposal, (HintMove{1, {3, 0}}));
    EXPECT_EQ(button().m_textCount->text(), "2");

    TapHint();
    EXPECT_EQ(Hint::Instance()->GetHintCount(), 1);
    EXPECT_EQ(m_engine->prefs().pendingCount(), 0u) << "the spent hint is stored at once";
    Seconds(0.5f);
    EXPECT_EQ(button().m_textCount->text(), "1");
    ASSERT_EQ(Outlined(), (std::vector<CellPos>{{3, 0}}));
    Image* outline = gm().m_tiles[0][3]->m_imageHint.get();
    const Color family = gs().m_movePanel->m_colors[0];
    EXPECT_EQ(outline->color().WithAlpha(1), family.WithAlpha(1)) << "in the piece's colour";
    EXPECT_GT(outline->alpha(), 0.5f);

    TapHint();  // while shown: nothing more is spent
    EXPECT_EQ(Hint::Instance()->GetHintCount(), 1);
    Seconds(1.3f);
    EXPECT_FALSE(Outlined().empty()) << "still shown at 1.8 s";
    Seconds(0.3f);
    EXPECT_TRUE(Outlined().empty()) << "gone after about 2 s";
    EXPECT_EQ(gm().m_game.board().occupied() & Board::Bit({3, 0}), 0u) << "a hint places nothing";
}

TEST_F(HintButtonTest, WithoutAHintTheButtonIsGreyedAndSaysWhereHintsComeFrom) {
    Play(0);
    EXPECT_FLOAT_EQ(button().m_group->alpha(), button().m_greyAlpha);
    EXPECT_EQ(button().m_textCount->text(), "0");
    TapHint();
    Seconds(0.5f);
    EXPECT_TRUE(Outlined().empty());
    EXPECT_EQ(Hint::Instance()->GetHintCount(), 0);
    const auto notices = m_engine->FindObjectsOfType<screens::ScreenNotice>();
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ("No hints left. The free gift on the title screen brings one.",
              notices[0]->m_text->text());
    EXPECT_GT(notices[0]->m_group->alpha(), 0.9f) << "the notice is on screen";
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(0, notices[0]->m_group->alpha()) << "and gone a few seconds later";

    // A gift's hint arriving while playing wakes it up.
    Hint::Instance()->IncreaseHintCount(1);
    Frames(1);
    EXPECT_TRUE(button().m_button->interactable);
    EXPECT_FLOAT_EQ(button().m_group->alpha(), 1);
    TapHint();
    Seconds(0.3f);
    EXPECT_EQ(Outlined().size(), 1u);
}

}  // namespace
}  // namespace lb::test
