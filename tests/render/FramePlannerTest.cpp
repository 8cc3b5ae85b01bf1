// The frame planner on hand-made lists, without a window: what it damages when commands move,
// come, go or stay, and where the kept static picture serves or is drawn afresh.
#include <gtest/gtest.h>

#include "engine/render/FramePlanner.h"

namespace lb {
namespace {

// Commands placed straight in pixels: a command's bounds are its rectangle.
PixelRect BoundsOf(const DrawCommand& cmd) {
    return {int(cmd.rect.x), int(cmd.rect.y), int(cmd.rect.width), int(cmd.rect.height)};
}

DrawCommand At(int x, int y, int w, int h, bool staticLayer = false, uint32_t rgb = 0xFFFFFF) {
    DrawCommand cmd;
    cmd.rect = {float(x), float(y), float(w), float(h)};
    cmd.color = Color::Hex(rgb);
    cmd.staticLayer = staticLayer;
    return cmd;
}

bool Covers(const PixelRect& outer, const PixelRect& inner) {
    return PixelRect::Intersect(outer, inner) == inner;
}

class FramePlannerTest : public ::testing::Test {
protected:
    static constexpr PixelRect kCanvas{0, 0, 540, 960};
    void SetUp() override {
        // A background and two cells in the static layer, a piece above them.
        base.commands = {At(0, 0, 540, 960, true, 0x101020), At(100, 400, 40, 40, true),
                         At(160, 400, 40, 40, true), At(300, 100, 30, 30)};
        planner.ResetPicture(540, 960);
        Whole(base);
    }
    /// A whole frame of `list`, keeping its static layer where the planner says so.
    void Whole(const DrawList& list) {
        if (planner.PlanWhole(list, true))
            planner.KeptAll(kCanvas);
        else
            planner.ForgetPicture();
    }
    bool Changes(const DrawList& now, const DrawList& shown) {
        return planner.PlanChanges(now, shown, kCanvas, BoundsOf);
    }
    /// The parts that cover `r`.
    std::vector<FramePlanner::Part> Covering(const PixelRect& r) const {
        std::vector<FramePlanner::Part> out;
        for (const auto& p : planner.parts())
            if (Covers(p.rect, r))
                out.push_back(p);
        return out;
    }
    long long DamagedArea() const {
        long long a = 0;
        for (const auto& p : planner.parts())
            a += p.rect.area();
        return a;
    }

    FramePlanner planner;
    DrawList base;
};

TEST_F(FramePlannerTest, TheFirstWholeFrameForgetsThePictureAndTheNextOneKeepsIt) {
    // SetUp's frame was the first with this static layer: nothing kept yet.
    EXPECT_FALSE(planner.tiles().Holds(kCanvas));
    Whole(base);
    EXPECT_TRUE(planner.tiles().Holds(kCanvas)) << "the layer stood still: kept everywhere";
}

TEST_F(FramePlannerTest, AnUnchangedListDrawsNothing) {
    ASSERT_TRUE(Changes(base, base));
    EXPECT_TRUE(planner.parts().empty());
}

TEST_F(FramePlannerTest, AMovedCommandDamagesWhereItWasAndWhereItIsAndNothingElse) {
    Whole(base);
    DrawList now = base;
    now.commands[3] = At(310, 500, 30, 30);
    ASSERT_TRUE(Changes(now, base));
    ASSERT_EQ(Covering(BoundsOf(base.commands[3])).size(), 1u) << "the old place";
    ASSERT_EQ(Covering(BoundsOf(now.commands[3])).size(), 1u) << "the new place";
    EXPECT_LE(DamagedArea(), 2 * 30 * 30) << "only the two places";
    for (const auto& p : planner.parts())
        EXPECT_FALSE(p.afresh) << "the picture holds the static layer there";
}

TEST_F(FramePlannerTest, CommandsThatComeOrGoInBetweenDamageOnlyThemselves) {
    Whole(base);
    DrawList now = base;
    const DrawCommand extra = At(20, 800, 10, 10);
    now.commands.insert(now.commands.begin() + 3, extra);  // before the piece
    ASSERT_TRUE(Changes(now, base));
    ASSERT_EQ(planner.parts().size(), 1u);
    EXPECT_EQ(planner.parts()[0].rect, BoundsOf(extra)) << "the piece after it stays";
    // And back: it goes.
    ASSERT_TRUE(Changes(base, now));
    ASSERT_EQ(planner.parts().size(), 1u);
    EXPECT_EQ(planner.parts()[0].rect, BoundsOf(extra));
    // A command that vanishes at the end, and one that appears there.
    DrawList fewer = base;
    fewer.commands.pop_back();
    ASSERT_TRUE(Changes(fewer, base));
    ASSERT_EQ(planner.parts().size(), 1u);
    EXPECT_EQ(planner.parts()[0].rect, BoundsOf(base.commands.back()));
}

TEST_F(FramePlannerTest, DamageIsClippedToTheCanvas) {
    Whole(base);
    DrawList now = base;
    now.commands[3] = At(520, 940, 100, 100);
    ASSERT_TRUE(Changes(now, base));
    for (const auto& p : planner.parts())
        EXPECT_TRUE(Covers(kCanvas, p.rect));
    EXPECT_EQ(Covering({520, 940, 20, 20}).size(), 1u);
}

TEST_F(FramePlannerTest, AChangedStaticCommandIsDrawnAfreshOverWholeTilesThenKept) {
    Whole(base);
    // The second cell changes colour: its tiles are drawn afresh, the piece's place is not.
    DrawList now = base;
    now.commands[2].color = Color::Hex(0xFF0000);
    now.commands[3] = At(310, 100, 30, 30);
    ASSERT_TRUE(Changes(now, base));
    const auto cell = Covering(BoundsOf(now.commands[2]));
    ASSERT_EQ(cell.size(), 1u);
    EXPECT_TRUE(cell[0].afresh);
    const PixelRect r = cell[0].rect;
    EXPECT_EQ(r.x % StaticTiles::kTile, 0);
    EXPECT_EQ(r.y % StaticTiles::kTile, 0);
    EXPECT_EQ((r.x + r.w) % StaticTiles::kTile, 0) << "grown to whole tiles";
    const auto piece = Covering(BoundsOf(now.commands[3]));
    ASSERT_EQ(piece.size(), 1u);
    EXPECT_FALSE(piece[0].afresh) << "the static layer did not change there";
    // Kept from then on: a later change over the cell starts from the picture.
    DrawList later = now;
    later.commands.push_back(At(165, 405, 20, 20));
    ASSERT_TRUE(Changes(later, now));
    ASSERT_EQ(planner.parts().size(), 1u);
    EXPECT_FALSE(planner.parts()[0].afresh);
}

TEST_F(FramePlannerTest, AMovedStaticCommandForgetsItsTilesBeforeAndAfter) {
    Whole(base);
    DrawList shaken = base;
    shaken.commands[1] = At(100, 480, 40, 40, true);  // the first cell moves down
    ASSERT_TRUE(Changes(shaken, base));
    for (const PixelRect& place : {BoundsOf(base.commands[1]), BoundsOf(shaken.commands[1])}) {
        const auto parts = Covering(place);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_TRUE(parts[0].afresh) << "at " << place.x << "," << place.y;
    }
    // A static command that goes is forgotten where it was too.
    DrawList gone = shaken;
    gone.commands.erase(gone.commands.begin() + 2);
    ASSERT_TRUE(Changes(gone, shaken));
    const auto parts = Covering(BoundsOf(shaken.commands[2]));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].afresh);
    EXPECT_TRUE(planner.SameStaticLayer(gone));
}

TEST_F(FramePlannerTest, MostOfTheCanvasChangedDrawsTheWholeFrame) {
    Whole(base);
    DrawList now = base;
    now.commands[0].color = Color::Hex(0x202040);  // the background
    EXPECT_FALSE(Changes(now, base));
    // The static layer shown is left as it was: the whole frame compares against it.
    EXPECT_FALSE(planner.SameStaticLayer(now));
    EXPECT_TRUE(planner.SameStaticLayer(base));
}

TEST_F(FramePlannerTest, ManyScatteredChangesStayApartAndDiagonalsAreNotOneBox) {
    Whole(base);
    DrawList was = base, now = base;
    for (int k = 0; k < 8; ++k) {
        was.commands.push_back(At(20 + k * 60, 20 + k * 110, 12, 12));
        now.commands.push_back(At(24 + k * 60, 20 + k * 110, 12, 12));
    }
    ASSERT_TRUE(Changes(now, was));
    EXPECT_EQ(planner.parts().size(), 8u) << "each piece's two places merged into one";
    EXPECT_LE(DamagedArea(), 8 * 16 * 12);
}

}  // namespace
}  // namespace lb
