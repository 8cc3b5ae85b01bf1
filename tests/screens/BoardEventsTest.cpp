// The board's events reach the app: a touch on the board closes the pause panel, and lifted,
// returned and placed pieces, a game over and a restart are heard through the effect player.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/audio/FxManager.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

TEST_F(ScreensTest, TheBoardsEventsCloseThePausePanelAndAreHeard) {
    StartFromTitle();
    Click("ButtonGotIt");
    main().OnShowPause();
    Seconds(0.4f);
    ASSERT_TRUE(main().isOn);
    gm().OnTouchDown(nullptr, {});  // a touch on the board, on no slot
    EXPECT_FALSE(main().isOn);

    FxManager& fx = *FxManager::Instance();
    auto heard = [&fx](const std::shared_ptr<AudioClip>& clip) {
        const bool same = std::find(fx.m_sameTimeClip.begin(), fx.m_sameTimeClip.end(), clip) !=
                          fx.m_sameTimeClip.end();
        const bool breaking = std::find(fx.m_playingClip.begin(), fx.m_playingClip.end(), clip) !=
                              fx.m_playingClip.end();
        return same || breaking;
    };
    struct Case {
        const char* what;
        std::function<void()> emit;
        std::vector<std::shared_ptr<AudioClip>> clips;
    };
    BoardEvents& e = gm().m_events;
    const Case cases[] = {
        {"lifted", [&] { e.pieceLifted.Emit(); }, {fx.m_pickBlock}},
        {"returned", [&] { e.pieceReturned.Emit(); }, {fx.m_clickCancel}},
        {"placed", [&] { e.piecePlaced.Emit(0); }, {fx.m_blockFix}},
        {"placed with a line", [&] { e.piecePlaced.Emit(1); }, {fx.m_breakBlock, fx.m_blockFix}},
        {"placed with two lines",
         [&] { e.piecePlaced.Emit(2); },
         {fx.BreakClip(2, 1), fx.m_blockFix}},
        {"game over", [&] { e.gameOver.Emit(); }, {fx.m_noPlace}},
        {"restart", [&] { e.restarted.Emit(); }, {fx.m_click}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seconds(1.0f);  // past the same-clip window and any break sound
        fx.ClearSameTimeClips();
        c.emit();
        for (const auto& clip : c.clips)
            EXPECT_TRUE(heard(clip));
    }
}

}  // namespace
}  // namespace lb::test
