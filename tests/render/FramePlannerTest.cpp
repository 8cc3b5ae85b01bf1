// The frame planner on hand-made lists, without a window: what it damages when commands move,
// come, go or stay, which leading commands it takes as the static layer, and where the kept
// static picture serves or is drawn afresh.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/FramePlanner.h"

namespace lb {
namespace {

// Commands placed straight in pixels: a command's bounds are its rectangle.
PixelRect BoundsOf(const DrawCommand& cmd) {
    return {int(cmd.rect.x), int(cmd.rect.y), int(cmd.rect.width), int(cmd.rect.height)};
}

DrawCommand At(int x, int y, int w, int h, uint32_t rgb = 0xFFFFFF) {
    DrawCommand cmd;
    cmd.rect = {float(x), float(y), float(w), float(h)};
    cmd.color = Color::Hex(rgb);
    return cmd;
}

bool Covers(const PixelRect& outer, const PixelRect& inner) {
    return PixelRect::Intersect(outer, inner) == inner;
}

class FramePlannerTest : public ::testing::Test {
protected:
    static constexpr PixelRect kCanvas{0, 0, 540, 960};
    void SetUp() override {
        // A background and two cells, a piece above them that moves in every frame until it
        // comes to `base`: the first three commands settle into the static layer, and the
        // picture keeps them all.
        base.commands = {At(0, 0, 540, 960, 0x101020), At(100, 400, 40, 40), At(160, 400, 40, 40),
                         At(300, 100, 30, 30)};
        planner = FramePlanner();
        planner.ResetPicture(540, 960);
        for (int k = StaticRun::kSettleFrames + 1; k >= 0; --k)
            Whole(PieceAt(300 - k, 100));
        ASSERT_EQ(planner.staticCount(), 3u);
        ASSERT_TRUE(planner.tiles().Holds(kCanvas));
    }
    DrawList PieceAt(int x, int y) const {
        DrawList list = base;
        list.commands[3] = At(x, y, 30, 30);
        return list;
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

TEST_F(FramePlannerTest, TheStaticLayerSettlesOnTheLeadingCommandsThatStoodStill) {
    FramePlanner fresh;
    fresh.ResetPicture(540, 960);
    // The piece moves in every frame: the three commands before it settle after standing
    // still for kSettleFrames frames, and the picture keeps them from the frame after (it
    // kept the empty layer before).
    for (int i = 0; i <= StaticRun::kSettleFrames + 1; ++i) {
        const bool still = fresh.PlanWhole(PieceAt(300 + i, 100), true);
        const size_t want = i < StaticRun::kSettleFrames ? 0 : 3;
        EXPECT_EQ(fresh.staticCount(), want) << "frame " << i;
        EXPECT_EQ(still, i != StaticRun::kSettleFrames) << "frame " << i;
    }
    // A frame that keeps no picture has no static layer, and the picture then holds nothing.
    planner.PlanWhole(base, false);
    EXPECT_EQ(planner.staticCount(), 0u);
    EXPECT_FALSE(planner.tiles().Holds({100, 400, 40, 40}));
}

TEST_F(FramePlannerTest, TheStaticLayerLetsGoOfWhatKeepsChangingWithoutFlapping) {
    // The second cell changes colour in some frames while the piece moves in all of them.
    struct Case {
        const char* name;
        std::vector<int> changes;  // the frames (from 1) in which the cell changes
        std::vector<size_t> want;  // the static layer's length in frames 1, 2, ...
    };
    const Case cases[] = {
        {"once: drawn afresh there, kept in the layer", {1}, {3, 3, 3, 3, 3, 3}},
        {"two frames in a row: let go, back after standing still", {1, 2}, {3, 2, 2, 2, 3, 3}},
        {"every other frame: kept, no flapping", {1, 3, 5}, {3, 3, 3, 3, 3, 3}},
        {"only the piece after the layer moves", {}, {3, 3, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SetUp();
        DrawList shown = base;
        uint32_t colour = 0xFFFFFF;
        for (size_t i = 0; i < c.want.size(); ++i) {
            const int frame = int(i) + 1;
            if (std::find(c.changes.begin(), c.changes.end(), frame) != c.changes.end())
                colour ^= 0x00FF00;
            DrawList now = PieceAt(300 + frame, 100);
            now.commands[2].color = Color::Hex(colour);
            ASSERT_TRUE(Changes(now, shown)) << c.name;
            EXPECT_EQ(planner.staticCount(), c.want[i]) << c.name << ", frame " << frame;
            shown = now;
        }
    }
}

TEST_F(FramePlannerTest, CommandsLeavingOrJoiningTheStaticLayerAreDrawnAfreshWhereTheyLie) {
    // The first cell changes in two frames in a row: the layer lets go of both cells, and the
    // picture no longer holds them (it would show the second cell under its own drawing).
    DrawList shown = base;
    for (uint32_t colour : {0xFF0000u, 0x00FF00u}) {
        DrawList now = shown;
        now.commands[1].color = Color::Hex(colour);
        ASSERT_TRUE(Changes(now, shown));
        shown = now;
    }
    ASSERT_EQ(planner.staticCount(), 1u);
    // A spark comes over the second cell: drawn afresh there, as the cell left the layer.
    DrawList now = shown;
    now.commands.push_back(At(170, 410, 8, 8));
    ASSERT_TRUE(Changes(now, shown));
    ASSERT_EQ(planner.parts().size(), 1u);
    EXPECT_TRUE(planner.parts()[0].afresh);
    // The cells stand still again while the piece moves: the layer takes them back, and as
    // the picture holds only the background where they lie, a change there draws them afresh.
    for (int k = 1; k <= StaticRun::kSettleFrames; ++k) {
        DrawList next = now;
        next.commands[3] = At(300 + k, 100, 30, 30);
        ASSERT_TRUE(Changes(next, now));
        now = next;
    }
    ASSERT_EQ(planner.staticCount(), 3u);
    DrawList blink = now;
    blink.commands[4].color = Color::Hex(0xFF0000);
    ASSERT_TRUE(Changes(blink, now));
    ASSERT_EQ(planner.parts().size(), 1u);
    EXPECT_TRUE(planner.parts()[0].afresh);
}

TEST_F(FramePlannerTest, CommandsThatComeOrGoInBetweenDamageOnlyThemselves) {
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
    DrawList shaken = base;
    shaken.commands[1] = At(100, 480, 40, 40);  // the first cell moves down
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
    DrawList now = base;
    now.commands[0].color = Color::Hex(0x202040);  // the background
    EXPECT_FALSE(Changes(now, base));
    // The static layer shown is left as it was: the whole frame compares against it.
    EXPECT_FALSE(planner.SameStaticLayer(now));
    EXPECT_TRUE(planner.SameStaticLayer(base));
}

TEST_F(FramePlannerTest, ManyScatteredChangesStayApartAndDiagonalsAreNotOneBox) {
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
