// The game scene drawn off screen: what a player sees while dragging, clearing and at game
// over. With LB_SHOT_DIR set, the frames are also written there as PNG files to look at.

#include <cstdlib>
#include <filesystem>

#include "board/GameFixture.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/ScreenCapture.h"
#include "render/RenderFixture.h"

namespace lb::test {
namespace {

// Loads the real game scene, gives the engine a software renderer of 540 x 960, plays through the
// fixture's pointer helpers and captures frames. The backend is set in SetUp, after the base
// constructor has already built the scene. Shot steps one frame before it captures, so the picture
// holds what was queued just before. The first test compares pixels at cell centres between
// captures, while the second checks its two drops and leaves the picture for viewing.
class GameRenderTest : public GameTest {
protected:
    void SetUp() override {
        m_video = OpenSoftwareVideo(540, 960);
        ASSERT_TRUE(m_video) << "no renderer";
        m_engine->SetRenderBackend(std::make_unique<sdl::SdlRenderBackend>(m_video));
    }
    // The engine owns the backend that draws through m_video, so it goes first.
    void TearDown() override {
        m_engine.reset();
        m_video.reset();
    }
    CapturedImage Shot(const char* name) {
        Frames(1);
        auto img = ScreenCapture::CaptureFrame();
        EXPECT_TRUE(img.has_value());
        if (const char* dir = std::getenv("LB_SHOT_DIR"))
            ScreenCapture::CaptureToPng(std::filesystem::path(dir) / (std::string(name) + ".png"));
        return img ? *img : CapturedImage{};
    }
    std::shared_ptr<sdl::SdlVideo> m_video;
};

TEST_F(GameRenderTest, DragClearAndGameOverLookDistinct) {
    StartGame();
    Deal(0, 3, 0);
    Deal(1, 9, 0);
    Deal(2, 4, 1);
    // Columns 2 and 3 of row 1 stay open, so the 2 x 2 square in slot 1 completes the row.
    for (int c = 0; c < 8; ++c)
        if (c != 2 && c != 3)
            Fill(c, 1, c % 10);
    Fill(0, 0, 5);
    Fill(1, 0, 6);
    Fill(6, 3, 8);
    Fill(7, 3, 7);
    Fill(7, 4, 2);
    const CapturedImage idle = Shot("01_idle");

    // The 2 x 2 square over (2,1)-(3,2): its shadow, and row 1 previews its clear.
    DragToCell(1, 2, 1);
    const CapturedImage drag = Shot("02_drag_preview");
    const Vec2 shadowCell = game::CellCentre(2, 2);
    EXPECT_GT(Distance(WorldPixel(drag, shadowCell), WorldPixel(idle, shadowCell)), 40)
        << "the shadow is plain to see";
    // Cell (5, 1) already holds a block and lies outside the piece, so a change there comes from
    // the line preview.
    const Vec2 previewCell = game::CellCentre(5, 1);
    EXPECT_GT(Distance(WorldPixel(drag, previewCell), WorldPixel(idle, previewCell)), 40)
        << "the preview recolours the line";

    Release();
    Seconds(0.24f);
    Shot("03_clear_wave");
    Seconds(0.1f);
    Shot("04_shards");

    // Game over: grey blocks.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (c != r && c != (r + 4) % 8)
                Fill(c, r, (r * 3 + c) % 10);
    for (int k = 0; k < 3; ++k)
        Deal(k, 6, 0);
    gm().GameOverChecker();
    Seconds(3.0f);
    const CapturedImage over = Shot("05_game_over");
    // Cell (1, 0) still holds the block of index 6 from before the idle picture, because filling a
    // taken cell leaves it alone.
    const Rgb g = WorldPixel(over, game::CellCentre(1, 0));
    EXPECT_LT(std::max({std::abs(g.r - g.g), std::abs(g.g - g.b), std::abs(g.r - g.b)}), 12)
        << "a greyed block shows no hue: " << g;
}

TEST_F(GameRenderTest, ComboPopupAndScoreLabel) {
    StartGame();
    for (int k = 0; k < 3; ++k)
        Deal(k, 0, 0);
    // Row 3 lacks column 4 and row 5 lacks column 2, so two single blocks clear a line on
    // successive drops.
    FillRow(3, 4, 1);
    FillRow(5, 2, 4);
    ASSERT_TRUE(Drop(0, 4, 3));
    Seconds(0.3f);
    ASSERT_TRUE(Drop(1, 2, 5));
    Seconds(0.3f);
    Shot("06_combo");
}

}  // namespace
}  // namespace lb::test
