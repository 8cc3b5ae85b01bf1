// The screens' pictures: icons, digit faces, cards and banners.
#include "content/screens/ScreenSprites.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "content/draw/Canvas.h"
#include "content/draw/Shapes.h"
#include "content/draw/Sprites.h"

namespace lb::screens {

namespace {

using draw::Canvas;
using draw::Circle;
using draw::Hex;
using draw::Paint;
using draw::Pt;
using draw::RoundRect;

constexpr float kPi = 3.14159265f;

/// A stroke along a segment, `r` pixels either side.
struct Seg {
    float ax, ay, bx, by, r;
    // Returns a signed distance in pixels: negative inside the stroke, 0 on its edge, positive
    // outside. Arc and Strokes follow the same form, which is what lets them be combined with one
    // another and with the draw shapes.
    float operator()(float x, float y) const {
        const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
        const float len2 = ex * ex + ey * ey;
        // The nearest point on the segment, as a fraction of its length. Clamping to 0..1 gives
        // round caps, and a segment of no length becomes a dot. For Seg{0, 0, 10, 0, 2} the point
        // (13, 4) has t = 1, lies 5 from the end and so 3 outside the stroke.
        const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
        return std::hypot(wx - ex * t, wy - ey * t) - r;
    }
};

/// A stroke along a circular arc: centre, radius, start angle and sweep in degrees (canvas
/// angles, y down: 0 right, 90 down), `r` pixels either side.
struct Arc {
    float cx, cy, radius, start, sweep, r;
    float operator()(float x, float y) const {
        float a = std::atan2(y - cy, x - cx) * 180 / kPi;
        // The angle past the start, brought into 0..360. atan2 gives -180..180, and the added 720
        // keeps the dividend positive for the start angles used here. With start 300 and sweep
        // 290, a point at 0 degrees gives 60 and is on the arc; one at -90 gives 330 and falls in
        // the gap.
        float rel = std::fmod(a - start + 720.f, 360.f);
        if (rel <= sweep)
            return std::abs(std::hypot(x - cx, y - cy) - radius) - r;
        // In the gap the nearest part of the stroke is one of its two ends, so the distance to the
        // closer end point gives round caps there too.
        auto end = [&](float deg) {
            const float t = deg * kPi / 180;
            return std::hypot(x - (cx + radius * std::cos(t)), y - (cy + radius * std::sin(t)));
        };
        return std::min(end(start), end(start + sweep)) - r;
    }
};

/// The union of strokes and filled shapes, as one distance.
struct Strokes {
    std::vector<Seg> segs;
    std::vector<Arc> arcs;
    float operator()(float x, float y) const {
        // A start value beyond the canvas, so an empty Strokes covers nothing; the smallest
        // distance wins, which makes overlapping strokes one shape without seams.
        float d = 1e9f;
        for (const Seg& s : segs)
            d = std::min(d, s(x, y));
        for (const Arc& a : arcs)
            d = std::min(d, a(x, y));
        return d;
    }
};

// Digit faces on an 80 x 112 canvas; the stroke's centre line spans x 18..62, y 14..98.
constexpr float L = 18, R = 62, T = 14, B = 98, CX = 40, SR = 9;

// Builds a digit's centre lines; the stroke radius of 9 then widens the ink to x 9..71 and y
// 5..107, inside the canvas. Parts must meet or overlap within that radius to read as one line. A
// positive sweep runs clockwise on screen, from right to down to left.
Strokes DigitStrokes(int d) {
    Strokes s;
    switch (d) {
        case 0:
            // Two half circles, centred at y 36 and y 76, whose ends at x 18 and 62 are where the
            // straight sides begin and stop.
            s.arcs = {{CX, T + 22, 22, 180, 180, SR}, {CX, B - 22, 22, 0, 180, SR}};
            s.segs = {{L, T + 22, L, B - 22, SR}, {R + 4 - 4, T + 22, R, B - 22, SR}};
            break;
        case 1:
            s.segs = {{CX + 6, T, CX + 6, B, SR}, {CX + 6, T, CX - 12, T + 16, SR}};
            break;
        case 2:
            s.arcs = {{CX, T + 21, 21, 180, 215, SR}};
            // The arc ends at 180 + 215 = 395, that is 35 degrees, and 0.819 and 0.574 are its
            // cosine and sine. The diagonal thus leaves from the arc's end near (57, 47); a new
            // sweep or radius needs new factors here.
            s.segs = {{CX + 21 * 0.819f, T + 21 + 21 * 0.574f, L, B, SR}, {L, B, R, B, SR}};
            break;
        case 3:
            // The upper bowl ends at (38, 52) and the lower one starts at (38, 54); the short bar
            // at y 53 covers the join and forms the middle arm.
            s.arcs = {{CX - 2, T + 19, 19, 200, 250, SR}, {CX - 2, B - 22, 22, 270, 250, SR}};
            s.segs = {{CX - 10, T + 39, CX - 2, T + 39, SR}};
            break;
        case 4:
            s.segs = {{50, T, 50, B, SR}, {50, T, L, 72, SR}, {L, 72, R + 2, 72, SR}};
            break;
        case 5:
            s.segs = {{R, T, L + 3, T, SR}, {L + 3, T, L, 52, SR}};
            // The bowl starts near (18, 64) while the stem stops at (18, 52). The 12 pixels
            // between them are less than two stroke radii, so the round caps close the gap.
            s.arcs = {{CX, B - 24, 24, 205, 290, SR}};
            break;
        case 6:
            // A full ring for the bowl, and for the stem a piece of a much larger circle centred
            // right of the glyph at (80, 74). It leaves the ring's left side at (18, 74) and
            // curves up to about (51, 19).
            s.arcs = {{CX, B - 24, 24, 0, 360, SR}, {80, B - 24, 62, 180, 62, SR}};
            break;
        case 7:
            s.segs = {{L, T, R, T, SR}, {R, T, CX - 4, B, SR}};
            break;
        case 8:
            // The rings are sized to touch: the upper one's centre line ends at y 52, where the
            // lower one's begins.
            s.arcs = {{CX, T + 19, 19, 0, 360, SR}, {CX, B - 23, 23, 0, 360, SR}};
            break;
        default:
            // The 9 is the 6 turned half round the canvas centre (40, 56): the ring moves from y
            // 74 to y 38 and the stem's centre from x 80 to x 0. Change the two together.
            s.arcs = {{CX, T + 24, 24, 0, 360, SR}, {0, T + 24, 62, 0, 62, SR}};
            break;
    }
    return s;
}

// Draws one face without caching. The digit must be 0 to 9, since it also becomes a character of
// the sprite's name; MakeDigitSprite clamps it first.
SpriteRef DrawDigit(int digit, bool gold) {
    constexpr int kW = 80, kH = 112;
    const Strokes glyph = DigitStrokes(digit);
    Canvas c(kW, kH);
    // The shadow is the same glyph 4 pixels lower, painted first so that the face covers all but
    // its lower edge.
    c.FillColor(draw::Offset{glyph, 0, 4}, draw::WithAlpha(Hex(0x05060F), 0.55f), 2.5f);
    const Paint top = gold ? Hex(0xFFE7A3) : Hex(0xFFFFFF);
    const Paint bottom = gold ? Hex(0xF2A93B) : Hex(0xB9C1F0);
    // The gradient runs over the inked height, 5 to 107, not the canvas, so the face uses the full
    // range from top to bottom colour.
    c.Fill(glyph, draw::VerticalGradient{top, bottom, T - SR, B + SR});
    return c.ToSprite(std::string(gold ? "DigitGold" : "Digit") + char('0' + digit));
}

constexpr int kIcon = 96;  // 2x a 48-unit icon
constexpr float kIc = kIcon / 2.0f;

// For icons that are one shape in one colour. Those with several fills or a second colour make
// their own canvas in DrawIcon.
template <class Shape>
SpriteRef InkIcon(const char* name, const Shape& shape) {
    Canvas c(kIcon, kIcon);
    c.FillColor(shape, Hex(0xFFFFFF));
    return c.ToSprite(name);
}

SpriteRef DrawIcon(Icon icon) {
    switch (icon) {
        case Icon::Leaderboard: {
            Canvas c(kIcon, kIcon);
            c.FillColor(RoundRect{12, 44, 34, 84, 4}, Hex(0xFFFFFF));
            c.FillColor(RoundRect{37, 20, 59, 84, 4}, Hex(0xFFFFFF));
            c.FillColor(RoundRect{62, 54, 84, 84, 4}, Hex(0xFFFFFF));
            return c.ToSprite("IconLeaderboard");
        }
        case Icon::Trophy: {
            Canvas c(kIcon, kIcon);
            const Paint ink = Hex(0xFFFFFF);
            // The bowl is a disc cut at its own centre line, y 26. Its width, 48 - 26 to 48 + 26,
            // equals the rim's 22 to 74, so the two line up.
            c.FillColor(draw::Intersect{Circle{kIc, 26, 26}, draw::Below{26}}, ink);
            c.FillColor(RoundRect{22, 14, 74, 28, 3}, ink);
            // The handles are half rings centred on the bowl's sides: 90 to 270 degrees bulges
            // left, 270 to 450 bulges right.
            c.FillColor(Arc{22, 34, 11, 90, 180, 4}, ink);
            c.FillColor(Arc{74, 34, 11, 270, 180, 4}, ink);
            c.FillColor(RoundRect{42, 50, 54, 72, 2}, ink);
            c.FillColor(RoundRect{28, 72, 68, 84, 4}, ink);
            return c.ToSprite("IconTrophy");
        }
        case Icon::Share: {
            Strokes s;
            s.segs = {{30, 48, 66, 26, 4.5f}, {30, 48, 66, 70, 4.5f}};
            Canvas c(kIcon, kIcon);
            c.FillColor(s, Hex(0xFFFFFF));
            // The discs are laid over the line ends, which stop inside them and so never show.
            for (Pt p : {Pt{28, 48}, Pt{68, 24}, Pt{68, 72}})
                c.FillColor(Circle{p.x, p.y, 12}, Hex(0xFFFFFF));
            return c.ToSprite("IconShare");
        }
        case Icon::Heart: {
            static constexpr Pt kTip[] = {{14, 42}, {82, 42}, {48, 82}};
            return InkIcon("IconHeart",
                           draw::Union{draw::Union{Circle{32, 36, 19}, Circle{64, 36, 19}},
                                       draw::Polygon{kTip}});
        }
        case Icon::Shield: {
            static constexpr Pt kShield[] = {{48, 10}, {80, 22}, {76, 56},
                                             {48, 86}, {20, 56}, {16, 22}};
            Canvas c(kIcon, kIcon);
            c.FillColor(draw::Polygon{kShield}, Hex(0xFFFFFF));
            Strokes tick;
            tick.segs = {{34, 48, 45, 59, 5}, {45, 59, 64, 36, 5}};
            c.FillColor(tick, Hex(0x1C2146));
            return c.ToSprite("IconShield");
        }
        case Icon::Games: {
            Canvas c(kIcon, kIcon);
            // Two columns by two rows of 30-pixel tiles, at 14..44 and 52..82, leaving an 8-pixel
            // gap.
            for (float x : {14.f, 52.f})
                for (float y : {14.f, 52.f})
                    c.FillColor(RoundRect{x, y, x + 30, y + 30, 8}, Hex(0xFFFFFF));
            return c.ToSprite("IconGames");
        }
        case Icon::Gear: {
            Strokes teeth;
            for (int i = 0; i < 8; ++i) {
                const float a = float(i) * kPi / 4;
                // Each tooth is a spoke from the centre, one every 45 degrees, reaching 34 + 7 =
                // 41 pixels against the body's 27.
                teeth.segs.push_back({kIc, kIc, kIc + 34 * std::cos(a), kIc + 34 * std::sin(a), 7});
            }
            // The hole is taken out after the union; cut from the disc alone, it would be filled
            // again by the spokes.
            return InkIcon("IconGear", draw::Subtract{draw::Union{teeth, Circle{kIc, kIc, 27}},
                                                      Circle{kIc, kIc, 11}});
        }
        case Icon::Star: {
            std::array<Pt, 10> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting straight up, with outer radius 40 on even
                // and inner radius 17 on odd indices.
                const float a = -kPi / 2 + float(i) * kPi / 5;
                const float r = i % 2 ? 17.f : 40.f;
                // The 3 pixels down balance the star: its top tip is 40 above the centre but its
                // lower tips only about 32 below, so it spans y 11 to 83.
                pts[size_t(i)] = {kIc + r * std::cos(a), kIc + 3 + r * std::sin(a)};
            }
            return InkIcon("IconStar", draw::Polygon{pts});
        }
        case Icon::Replay: {
            Canvas c(kIcon, kIcon);
            // The ring runs clockwise from 300 to 590, that is 230 degrees, leaving a 70-degree
            // gap at the upper left. The arrowhead below covers the ring's start near (62, 26).
            c.FillColor(Arc{kIc, kIc + 2, 28, 300, 290, 6}, Hex(0xFFFFFF));
            static constexpr Pt kHead[] = {{56, 8}, {80, 22}, {56, 38}};
            c.FillColor(draw::Polygon{kHead}, Hex(0xFFFFFF));
            return c.ToSprite("IconReplay");
        }
        case Icon::Home: {
            static constexpr Pt kRoof[] = {{48, 10}, {88, 46}, {8, 46}};
            Canvas c(kIcon, kIcon);
            c.FillColor(draw::Polygon{kRoof}, Hex(0xFFFFFF));
            // The door's cut-out runs to y 90, past the wall's bottom at 86, so the doorway is
            // open at the foot and its rounded lower corners fall outside the wall.
            c.FillColor(draw::Subtract{RoundRect{20, 40, 76, 86, 4}, RoundRect{40, 58, 56, 90, 3}},
                        Hex(0xFFFFFF));
            return c.ToSprite("IconHome");
        }
        case Icon::Close: {
            Strokes s;
            s.segs = {{24, 24, 72, 72, 7}, {72, 24, 24, 72, 7}};
            return InkIcon("IconClose", s);
        }
        case Icon::Music: {
            Canvas c(kIcon, kIcon);
            const Paint ink = Hex(0xFFFFFF);
            c.FillColor(Circle{30, 72, 13}, ink);
            c.FillColor(Circle{70, 64, 13}, ink);
            Strokes s;
            // Two stems rising from within the note heads and a thicker beam; the beam shares the
            // stems' top points, so the slant must change in both.
            s.segs = {{40, 72, 40, 20, 4.5f}, {80, 64, 80, 12, 4.5f}, {40, 20, 80, 12, 7}};
            c.FillColor(s, ink);
            return c.ToSprite("IconMusic");
        }
        case Icon::Sound: {
            static constexpr Pt kCone[] = {{12, 36}, {30, 36}, {52, 16},
                                           {52, 80}, {30, 60}, {12, 60}};
            Canvas c(kIcon, kIcon);
            c.FillColor(draw::Polygon{kCone}, Hex(0xFFFFFF));
            // Both waves centre on the cone's mouth at (52, 48) and are symmetric about the right:
            // 300 to 60 degrees, then 305 to 55, across the wrap at 360.
            c.FillColor(Arc{52, 48, 16, 300, 120, 4.5f}, Hex(0xFFFFFF));
            c.FillColor(Arc{52, 48, 30, 305, 110, 4.5f}, Hex(0xFFFFFF));
            return c.ToSprite("IconSound");
        }
        case Icon::Play: {
            static constexpr Pt kTri[] = {{30, 16}, {82, 48}, {30, 80}};
            return InkIcon("IconPlay", draw::Grow{draw::Polygon{kTri}, 0});
        }
        case Icon::Check: {
            Strokes tick;
            tick.segs = {{22, 50, 40, 68, 8}, {40, 68, 74, 30, 8}};
            return InkIcon("IconCheck", tick);
        }
        case Icon::Box: {
            Canvas c(kIcon, kIcon);
            c.FillColor(RoundRect{6, 6, 90, 90, 20}, Hex(0xFFFFFF));
            // A faint dark rim in the picture itself, so the box keeps an edge whatever tint its
            // image has.
            c.FillColor(draw::InnerRing{RoundRect{6, 6, 90, 90, 20}, 5},
                        draw::WithAlpha(Hex(0x05060F), 0.25f));
            return c.ToSprite("IconBox");
        }
        case Icon::Gift: {
            Canvas c(kIcon, kIcon);
            const Paint ink = Hex(0xFFFFFF);
            // The ribbon is a gap, not paint: box and lid are both cut at x 43..53, so the strip
            // runs through unbroken and shows what lies behind.
            c.FillColor(draw::Subtract{RoundRect{14, 40, 82, 86, 5}, RoundRect{43, 40, 53, 86, 0}},
                        ink);
            c.FillColor(draw::Subtract{RoundRect{10, 28, 86, 42, 4}, RoundRect{43, 28, 53, 42, 0}},
                        ink);
            // The bow: two loops leaning out from a knot over the lid.
            static constexpr Pt kBowLeft[] = {{46, 26}, {30, 10}, {20, 16}, {26, 26}};
            static constexpr Pt kBowRight[] = {{50, 26}, {66, 10}, {76, 16}, {70, 26}};
            // Growing a polygon by 4 pixels also rounds its corners, which turns the angular
            // outline into a soft loop.
            c.FillColor(draw::Grow{draw::Polygon{kBowLeft}, 4}, ink);
            c.FillColor(draw::Grow{draw::Polygon{kBowRight}, 4}, ink);
            return c.ToSprite("IconGift");
        }
        case Icon::Bulb: {
            // A light bulb: the glass, its neck and two screw bands, with a glint.
            Canvas c(kIcon, kIcon);
            const Paint ink = Hex(0xFFFFFF);
            static constexpr Pt kNeck[] = {{34, 52}, {62, 52}, {58, 68}, {38, 68}};
            c.FillColor(draw::Union{Circle{kIc, 36, 25}, draw::Polygon{kNeck}}, ink);
            c.FillColor(RoundRect{37, 71, 59, 77, 3}, ink);
            c.FillColor(RoundRect{40, 80, 56, 86, 3}, ink);
            c.FillColor(Arc{kIc, 36, 16, 200, 70, 2.5f}, Hex(0x1C2146));
            return c.ToSprite("IconBulb");
        }
        case Icon::Slash:
        default: {
            Canvas c(kIcon, kIcon);
            // The wide dark stroke goes first and the red one over it, leaving a 4-pixel outline
            // that sets the slash off from the icon it crosses.
            c.FillColor(Seg{16, 16, 80, 80, 9}, Hex(0x1C2146));
            c.FillColor(Seg{16, 16, 80, 80, 5}, Hex(0xF0506E));
            return c.ToSprite("IconSlash");
        }
    }
}

}  // namespace

SpriteRef MakeIconSprite(Icon icon) {
    // One slot per Icon value, 19 in all, indexed by the enum without a check; a new icon needs a
    // larger array as well as a case in DrawIcon. Slots are filled without a lock, so keep calls
    // on one thread.
    static std::array<SpriteRef, 19> cache;
    SpriteRef& s = cache[size_t(icon)];
    if (!s)
        s = DrawIcon(icon);
    return s;
}

SpriteRef MakeDigitSprite(int digit, bool gold) {
    // Slots 0 to 9 hold the plain digits and 10 to 19 the gold ones: a gold 7 is in slot 17. The
    // clamp keeps the index in range, so -1 draws 0 and 12 draws 9.
    static std::array<SpriteRef, 20> cache;
    digit = std::clamp(digit, 0, 9);
    SpriteRef& s = cache[size_t(digit + (gold ? 10 : 0))];
    if (!s)
        s = DrawDigit(digit, gold);
    return s;
}

SpriteRef MakeCardSprite(int width, int height) {
    static std::map<std::pair<int, int>, SpriteRef> cache;
    // Indexing the map adds an empty entry for a new size, and the reference stays valid while the
    // picture is drawn, so storing through it below fills the cache.
    SpriteRef& s = cache[{width, height}];
    if (s)
        return s;
    const int w = width * 2, h = height * 2;
    const float fw = float(w), fh = float(h);
    Canvas c(w, h);
    c.FillColor(RoundRect{8, 14, fw - 8, fh - 1, 58}, draw::WithAlpha(Hex(0x05060F), 0.6f), 7);
    // The card is inset to leave room for its shadow, so what is seen is smaller than the size
    // asked for. At 300 x 200 units the canvas is 600 x 400 pixels and the card covers x 8..592, y
    // 4..388.
    const RoundRect card{8, 4, fw - 8, fh - 12, 56};
    c.Fill(card, draw::VerticalGradient{Hex(0x252C5C), Hex(0x171B3C), 4, fh - 12});
    c.Fill(draw::Intersect{card, draw::Below{fh * 0.18f}}, [=](float, float y) {
        return draw::WithAlpha(Hex(0xFFFFFF), 0.04f * (1 - draw::SmoothStep(4, fh * 0.18f, y)));
    });
    c.FillColor(draw::InnerRing{card, 4}, Hex(0x2F3770));
    s = c.ToSprite("Card" + std::to_string(width) + "x" + std::to_string(height));
    return s;
}

SpriteRef MakePillSprite(int width, int height, uint32_t colour) {
    static std::map<std::tuple<int, int, uint32_t>, SpriteRef> cache;
    SpriteRef& s = cache[{width, height, colour}];
    if (s)
        return s;
    const int w = width * 2, h = height * 2;
    const float fw = float(w), fh = float(h);
    // Half the pill's own height, which is fh - 14 after its insets, so the ends are full half
    // circles. For 60 units, fh is 120, the pill spans y 4 to 110 and r is 53. A height of 7 units
    // or less leaves no radius.
    const float r = (fh - 14) / 2;
    const Paint base = Hex(colour);
    Canvas c(w, h);
    c.FillColor(RoundRect{6, 14, fw - 6, fh - 1, r}, draw::WithAlpha(Hex(0x05060F), 0.45f), 5);
    const RoundRect pill{4, 4, fw - 4, fh - 10, r};
    c.Fill(pill, draw::VerticalGradient{draw::Lighten(base, 0.28f), draw::Darken(base, 0.2f), 4,
                                        fh - 10});
    const RoundRect gloss{r * 0.45f, 10, fw - r * 0.45f, fh * 0.46f, r * 0.7f};
    // Cutting the gloss with the pill keeps it off the rounded ends. Its white fades from 0.28 at
    // y 10 to nothing at 46% of the height, so the lower edge doesn't show.
    c.Fill(draw::Intersect{gloss, pill}, [=](float, float y) {
        return draw::WithAlpha(Hex(0xFFFFFF), 0.28f * (1 - draw::SmoothStep(10, fh * 0.46f, y)));
    });
    c.FillColor(draw::InnerRing{pill, 4}, draw::WithAlpha(draw::Darken(base, 0.4f), 0.9f));
    s = c.ToSprite("Pill" + std::to_string(width) + "x" + std::to_string(height));
    return s;
}

namespace {

/// A jewel block as the board draws them: rounded, lit from the top, with a gloss and a rim.
void PaintGem(Canvas& c, float x, float y, float size, Paint base, float alpha = 1) {
    // (x, y) is the top left corner, and radius, shadow, gloss and rim all scale with the size: at
    // 60 the corner is 10.8 and the rim 3. The alpha multiplies every layer, so a faded gem keeps
    // its shading.
    const RoundRect body{x, y, x + size, y + size, size * 0.18f};
    c.FillColor(draw::Offset{body, 0, size * 0.06f}, Hex(0x05060F, 0.35f * alpha), size * 0.08f);
    c.Fill(body, [&](float, float py) {
        const float t = std::clamp((py - y) / size, 0.f, 1.f);
        return draw::WithAlpha(draw::Mix(draw::Lighten(base, 0.25f), draw::Darken(base, 0.2f), t),
                               alpha);
    });
    const RoundRect gloss{x + size * 0.12f, y + size * 0.08f, x + size * 0.88f, y + size * 0.36f,
                          size * 0.12f};
    c.FillColor(gloss, Hex(0xFFFFFF, 0.35f * alpha));
    c.FillColor(draw::InnerRing{body, size * 0.05f},
                draw::WithAlpha(draw::Darken(base, 0.35f), alpha));
}

/// A faint horizontal streak behind a sliding gem.
void PaintStreak(Canvas& c, float x0, float x1, float y, float h, Paint colour) {
    // Here y is the centre line, unlike PaintGem's top edge: a 60-pixel gem at y 70 takes a streak
    // at y 100. Opacity climbs from 0 at x0 to 0.4 at x1, where the gem begins, so x1 must be
    // greater than x0.
    c.Fill(RoundRect{x0, y - h / 2, x1, y + h / 2, h / 2}, [&](float px, float) {
        return draw::WithAlpha(colour, 0.4f * std::clamp((px - x0) / (x1 - x0), 0.f, 1.f));
    });
}

}  // namespace

SpriteRef MakeBannerSprite(int index) {
    static std::array<SpriteRef, 3> cache;
    // Clamped before it picks the cache slot and the colours, so -1 gives banner 0 and 5 gives
    // banner 2.
    index = std::clamp(index, 0, 2);
    SpriteRef& s = cache[size_t(index)];
    if (s)
        return s;
    // Drawn at 2x a 480 x 160 picture; the left half stays quiet for the game's name.
    constexpr int kW = 960, kH = 320;
    static constexpr uint32_t kTop[] = {0x3D8BFF, 0xA56BFF, 0x2ED3A0};
    static constexpr uint32_t kBottom[] = {0x142F78, 0x3A1F78, 0x0C5A48};
    Canvas c(kW, kH);
    const RoundRect card{4, 4, kW - 4.f, kH - 4.f, 48};
    c.Fill(card, draw::VerticalGradient{Hex(kTop[index]), Hex(kBottom[index]), 0, float(kH)});
    // A soft light from the upper right, where each game's emblem sits.
    c.Fill(card, [](float x, float y) {
        // Distance in an ellipse 520 wide and 300 high from its centre, 1 being its edge. The
        // light is 0.22 at (760, 60) and gone by (240, 60), which keeps the name's side dark.
        const float d = std::hypot((x - 760) / 520, (y - 60) / 300);
        return Hex(0xFFFFFF, 0.22f * std::clamp(1 - d, 0.f, 1.f));
    });
    const Paint sapphire = draw::BlockFamilyColor(4), amethyst = draw::BlockFamilyColor(5),
                emerald = draw::BlockFamilyColor(3), topaz = draw::BlockFamilyColor(7);
    if (index == 0) {
        // Sapphire Drift: gems gliding home along lanes of ice.
        for (int lane = 0; lane < 3; ++lane) {
            // The lane's gem top; the line is 30 lower, at the middle of a 60-pixel gem. The gems
            // below use the same 70, 150 and 230.
            const float y = 70 + float(lane) * 80;
            c.FillColor(RoundRect{560, y + 30, 920, y + 34, 2}, Hex(0xFFFFFF, 0.18f));
        }
        PaintStreak(c, 560, 700, 100, 26, Hex(0xFFFFFF));
        PaintGem(c, 700, 70, 60, sapphire);
        PaintStreak(c, 600, 800, 180, 26, Hex(0xFFFFFF));
        PaintGem(c, 800, 150, 60, draw::BlockFamilyColor(8));
        PaintGem(c, 640, 230, 60, sapphire, 0.9f);
        c.FillColor(RoundRect{860, 226, 920, 290, 14}, Hex(0xFFFFFF, 0.0f));
        // An empty frame 64 pixels square, centred on the third lane at y 260: room for a 60-pixel
        // gem with 2 to spare on each side.
        c.FillColor(draw::InnerRing{RoundRect{858, 228, 922, 292, 14}, 4}, Hex(0xFFFFFF, 0.55f));
    } else if (index == 1) {
        // Amethyst Steps: a staircase of gems climbing to a star.
        const float step = 54;
        // Column i holds i + 1 gems, 48 pixels wide at a pitch of 54. Only the top one, k == i, is
        // in full colour; those beneath are darker and at 0.8 alpha, so the steps stand out.
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k <= i; ++k)
                PaintGem(c, 600 + float(i) * step, 250 - float(k) * step, step - 6,
                         k == i ? amethyst : draw::Darken(amethyst, 0.25f), k == i ? 1 : 0.8f);
        // The star takes the place of the next step: (840, 58) is where the centre of a fifth
        // column's top gem would be.
        const float sx = 600 + 4 * step + 24, sy = 250 - 3 * step - 30;
        c.FillColor(Circle{sx, sy, 42}, Hex(0xFFD166, 0.3f), 16);
        const Pt star[] = {{sx, sy - 30},      {sx + 9, sy - 9},   {sx + 29, sy - 9},
                           {sx + 13, sy + 4},  {sx + 19, sy + 26}, {sx, sy + 13},
                           {sx - 19, sy + 26}, {sx - 13, sy + 4},  {sx - 29, sy - 9},
                           {sx - 9, sy - 9}};
        c.FillColor(draw::Polygon{star}, Hex(0xFFD166));
    } else {
        // Emerald Isles: two islands on a calm sea, a jewel garden on each.
        c.FillColor(Circle{690, 330, 120}, Hex(0x0A3F33));
        c.FillColor(Circle{860, 350, 110}, Hex(0x0A3F33, 0.9f));
        c.Fill(draw::Intersect{Circle{690, 330, 116}, draw::Above{300}},
               draw::VerticalGradient{Hex(0x9BE15D), Hex(0x3FBF6F), 210, 300});
        c.Fill(draw::Intersect{Circle{860, 350, 106}, draw::Above{300}},
               draw::VerticalGradient{Hex(0x9BE15D), Hex(0x3FBF6F), 244, 300});
        PaintGem(c, 640, 150, 52, emerald);
        PaintGem(c, 700, 168, 44, topaz);
        PaintGem(c, 836, 196, 48, emerald);
        // Three wave lines, 8 pixels apart, each shorter and fainter than the last: 420, 370 and
        // 320 wide at alpha 0.28, 0.21 and 0.14. They come after the islands so as to cross them.
        for (int w = 0; w < 3; ++w) {
            const float y = 296 + float(w) * 8;
            c.FillColor(RoundRect{520 + float(w) * 30, y, 940 - float(w) * 20, y + 3, 1.5f},
                        Hex(0xFFFFFF, 0.28f - 0.07f * float(w)));
        }
    }
    c.FillColor(draw::InnerRing{card, 5}, draw::WithAlpha(Hex(0xFFFFFF), 0.35f));
    s = c.ToSprite("Banner" + std::to_string(index));
    return s;
}

}  // namespace lb::screens
