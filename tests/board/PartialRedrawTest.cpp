// Frames drawn only where they changed look exactly like frames drawn whole: through a lift,
// a drag with shadow and line preview, a clear wave with shards and the floating score, and
// the board greying at a game over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "board/GameFixture.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/ScreenCapture.h"
#include "support/SoftwareVideo.h"

namespace lb::test {
namespace {

class PartialRedrawTest : public GameTest {
protected:
    void SetUp() override {
        m_video = OpenSoftwareVideo(540, 960);
        ASSERT_TRUE(m_video) << "no renderer";
        auto backend = std::make_unique<sdl::SdlRenderBackend>(m_video);
        m_backend = backend.get();
        m_engine->SetRenderBackend(std::move(backend));
    }
    void TearDown() override {
        m_engine.reset();
        m_video.reset();
    }
    /// Runs two frames (the first drawn whole after the last check, the second drawn where it
    /// changed) and compares the window with the same frame drawn whole.
    void CheckFrames(int pairs, const char* what) {
        for (int n = 0; n < pairs; ++n) {
            Frames(2);
            m_partialFrames += m_backend->lastFramePartial();
            auto partial = m_backend->ReadPixels();
            auto whole = ScreenCapture::CaptureFrame();  // draws everything again
            ASSERT_TRUE(partial && whole);
            int differing = 0;
            for (size_t i = 0; i < partial->rgb.size(); ++i)
                differing += std::abs(int(partial->rgb[i]) - int(whole->rgb[i])) > 2;
            EXPECT_EQ(differing, 0) << what << ", frame pair " << n;
            if (differing)
                return;
        }
    }
    std::shared_ptr<sdl::SdlVideo> m_video;
    sdl::SdlRenderBackend* m_backend = nullptr;
    int m_partialFrames = 0;
};

TEST_F(PartialRedrawTest, ChangedPartsDrawnAloneMatchWholeFrames) {
    StartGame();
    FillRow(0, /*skipCol=*/3, /*index=*/4);
    for (int c = 0; c < 8; c += 2)
        Fill(c, 5, c % 10);
    Deal(0, 0, 0);  // one block, which completes row 0 at column 3
    CheckFrames(2, "standing still");

    const Vec2 grab = SlotCentre(0);
    Press(grab);
    CheckFrames(6, "lifting");
    LiftAndDragTo(0, CellCentre(3, 0));
    for (int i = 0; i < 6; ++i) {
        m_engine->input().QueuePointerMove(Screen(CellCentre(3, 0) + Vec2{float(i * 9), 0}));
        CheckFrames(1, "dragging");
    }
    Move(CellCentre(3, 0));
    Frames(2);
    Release();
    CheckFrames(20, "clearing");

    // Game over: every row and column keeps one lone hole; the slots hold 3 x 3 squares.
    const int hole[8] = {0, 2, 4, 6, 1, 3, 5, 7};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (c != hole[r])
                Fill(c, r, (c + r) % 10);
    for (int k = 0; k < 3; ++k)
        Deal(k, 6, 0);
    gm().GameOverChecker();
    ASSERT_TRUE(gs().m_isGameOver);
    CheckFrames(20, "greying");
    EXPECT_GT(m_partialFrames, 25) << "most checked frames were drawn in parts";
}

}  // namespace
}  // namespace lb::test
