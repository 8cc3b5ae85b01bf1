// Pictures blended at any size or turn straight onto a window surface: drawn in parts they
// give exactly the pixels drawn whole, and their colours, tints and edges come out right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/sdl/ScaledBlend.h"

namespace lb::sdl {
namespace {

// Gives SDL surfaces a single owner, so they are freed even when a failed assertion leaves the
// test early. unique_ptr doesn't call the deleter for a null pointer.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// RGB888 here takes 32 bits a pixel with the top byte unused, so `fill` can be written as 0xRRGGBB
// and used directly as the pixel value.
Surface Window(int w, int h, uint32_t fill) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(s.get(), nullptr, fill);
    return s;
}

// The pitch is in bytes and may be larger than the row, so it is divided by four to step in
// pixels. The mask drops the unused top byte, which drawing may leave at different values without
// any visible difference.
uint32_t At(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] &
           0xFFFFFF;
}

/// A picture with a different colour and alpha at every pixel.
std::vector<uint32_t> Speckled(int w, int h) {
    // The seed is fixed, so equal sizes give equal pictures on every call; the backgrounds
    // compared further down depend on that.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    uint32_t seed = 12345;
    for (uint8_t& b : rgba) {
        seed = seed * 1103515245 + 12345;
        // Takes bits 16 to 23 because the low bits of such a generator repeat after very few
        // steps.
        b = uint8_t(seed >> 16);
    }
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    // Turns four separate bytes per pixel into one word with alpha on top and the colour already
    // multiplied by it, the form the blend functions take.
    Premultiply(rgba.data(), out.size(), out.data());
    return out;
}

// Drawing in parts works only if the source position of a pixel follows from the destination
// rectangle or the map, never from where the clip begins. A position counted from the clip's edge
// would shift the samples and show up here as differing pixels.
TEST(ScaledBlend, PartsDrawnAloneMatchTheWholeForStretchedSlicedAndTurnedPictures) {
    const int w = 37, h = 23;
    const std::vector<uint32_t> pixels = Speckled(w, h);
    const PremulPixels src{pixels.data(), w, h};
    const SDL_Rect all{0, 0, 160, 120};
    const SDL_Rect dst{9, 7, 131, 97};
    const int from[4] = {5, 4, 6, 3}, to[4] = {17, 9, 12, 21};
    // Red, green, blue and alpha, then the greying out of 256. None of the stages is left out: the
    // tint changes red and green, alpha is below 255 and the grey is partial.
    const BlendPaint paint{230, 180, 255, 200, 90};
    // Maps window points to picture points. The right-hand factor moves the window's middle, (80,
    // 60), to the origin; the left one then scales, turns and shifts it to (18, 11), near the
    // middle of the 37 by 23 picture. Scales of about 0.3 picture pixels per window pixel mean the
    // picture is magnified roughly three times.
    const Affine2 turned =
        Affine2::TRS({18, 11}, 33, {0.31f, 0.27f}) * Affine2::TRS({-80, -60}, 0, {1, 1});
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so everything a case
        // needs comes in as a parameter and each case ignores what it has no use for.
        void (*draw)(SDL_Surface*, const SDL_Rect&, const PremulPixels&, const SDL_Rect&,
                     const int*, const int*, const BlendPaint&, const Affine2&);
    };
    // The 70 % case fills 131 * 7 / 10 = 91 columns of the rectangle. The fill only cuts the
    // drawing short; the picture is still stretched over the full width.
    const Case cases[] = {
        {"one to one, greyed",
         [](SDL_Surface* t, const SDL_Rect& clip, const PremulPixels& s, const SDL_Rect&,
            const int*, const int*, const BlendPaint& p, const Affine2&) {
             BlendStretched(t, clip, s, {50, 40, s.width, s.height}, s.width, p);
         }},
        {"stretched, filled 70 %",
         [](SDL_Surface* t, const SDL_Rect& clip, const PremulPixels& s, const SDL_Rect& d,
            const int*, const int*, const BlendPaint& p,
            const Affine2&) { BlendStretched(t, clip, s, d, d.w * 7 / 10, p); }},
        {"nine-sliced", [](SDL_Surface* t, const SDL_Rect& clip, const PremulPixels& s,
                           const SDL_Rect& d, const int* f, const int* o, const BlendPaint& p,
                           const Affine2&) { BlendStretched(t, clip, s, d, d.w, p, f, o); }},
        {"turned", [](SDL_Surface* t, const SDL_Rect& clip, const PremulPixels& s,
                      const SDL_Rect& d, const int*, const int*, const BlendPaint& p,
                      const Affine2& m) { BlendMapped(t, clip, s, d, m, p); }},
    };
    // The turned picture again with a transparent pixel all round in memory: the same pixels.
    std::vector<uint32_t> padded(size_t(w + 2) * size_t(h + 2), 0);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + size_t(y) * size_t(w), w,
                    padded.data() + size_t(y + 1) * size_t(w + 2) + 1);
    // The pointer skips one padding row of w + 2 pixels and one padding column, w + 3 in all, to
    // reach the picture's first pixel. Width and height stay those of the picture, while the
    // stride of w + 2 counts the padding. The last flag tells the blend that the transparent rim
    // is there to read.
    const PremulPixels paddedSrc{padded.data() + w + 3, w, h, w + 2, true};
    {
        Surface plainOut = Window(all.w, all.h, 0x203040);
        Surface paddedOut = Window(all.w, all.h, 0x203040);
        BlendMapped(plainOut.get(), all, src, dst, turned, paint);
        // The two clips meet at column 61 and together span 61 + 99 = 160 columns, so this checks
        // the padding and the split at once.
        BlendMapped(paddedOut.get(), {0, 0, 61, 120}, paddedSrc, dst, turned, paint);
        BlendMapped(paddedOut.get(), {61, 0, 99, 120}, paddedSrc, dst, turned, paint);
        int differing = 0;
        for (int y = 0; y < all.h; ++y)
            for (int x = 0; x < all.w; ++x)
                differing += At(plainOut.get(), x, y) != At(paddedOut.get(), x, y);
        EXPECT_EQ(differing, 0) << "padded, in two parts";
    }
    for (const Case& c : cases) {
        Surface whole = Window(all.w, all.h, 0x203040);
        Surface parts = Window(all.w, all.h, 0x203040);
        c.draw(whole.get(), all, src, dst, from, to, paint, turned);
        // The four clips tile the window exactly: 61 + 99 and 83 + 77 columns, 53 + 67 rows. An
        // overlap would blend translucent pixels twice and a gap would leave the fill showing. The
        // seams at 61 and 83 are not multiples of four, so groups of four pixels fall differently
        // than in the whole drawing.
        for (const SDL_Rect& clip : {SDL_Rect{0, 0, 61, 53}, SDL_Rect{61, 0, 99, 53},
                                     SDL_Rect{0, 53, 83, 67}, SDL_Rect{83, 53, 77, 67}})
            c.draw(parts.get(), clip, src, dst, from, to, paint, turned);
        int differing = 0, drawn = 0;
        for (int y = 0; y < all.h; ++y)
            for (int x = 0; x < all.w; ++x) {
                differing += At(whole.get(), x, y) != At(parts.get(), x, y);
                // Counts the pixels that changed, since two drawings that both did nothing would
                // match perfectly.
                drawn += At(whole.get(), x, y) != 0x203040;
            }
        EXPECT_EQ(differing, 0) << c.what;
        EXPECT_GT(drawn, 500) << c.what << ": too little was drawn";
    }
}

TEST(ScaledBlend, ColoursTintsGreyAndEdges) {
    // A uniform picture: the colour inside is the picture's, blended by its alpha, tinted
    // and greyed as asked; nothing is drawn outside, nor where the fill ends.
    const int w = 8, h = 8;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {200, 100, 40, 255});
    std::vector<uint32_t> opaque(size_t(w * h));
    Premultiply(rgba.data(), opaque.size(), opaque.data());
    // Starts at 3 and steps by 4 to touch the alpha bytes alone; the colour stays 200, 100, 40
    // before premultiplying.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 128;
    std::vector<uint32_t> half(size_t(w * h));
    Premultiply(rgba.data(), half.size(), half.data());

    // The rectangle covers columns 10 to 49 and rows 10 to 39, so the points (9, 25) and (30, 40)
    // checked below lie just outside it.
    const SDL_Rect all{0, 0, 64, 64}, dst{10, 10, 40, 30};
    auto drawn = [&](const std::vector<uint32_t>& px, const BlendPaint& paint, int fill = 40) {
        Surface s = Window(64, 64, 0x000000);
        BlendStretched(s.get(), all, {px.data(), w, h}, dst, fill, paint);
        return s;
    };
    // Allows two levels per channel for rounding in the scaling and the blend.
    auto near = [](uint32_t got, int r, int g, int b) {
        return std::abs(int((got >> 16) & 0xFF) - r) <= 2 &&
               std::abs(int((got >> 8) & 0xFF) - g) <= 2 && std::abs(int(got & 0xFF) - b) <= 2;
    };
    Surface plain = drawn(opaque, {});
    EXPECT_TRUE(near(At(plain.get(), 30, 25), 200, 100, 40));
    EXPECT_EQ(At(plain.get(), 9, 25), 0u) << "left of the picture";
    EXPECT_EQ(At(plain.get(), 30, 40), 0u) << "below the picture";
    Surface blended = drawn(half, {});
    // At alpha 128 over black about half the colour is left: 200 * 128 / 255 is 100.
    EXPECT_TRUE(near(At(blended.get(), 30, 25), 100, 50, 20))
        << std::hex << At(blended.get(), 30, 25);
    Surface tinted = drawn(opaque, {255, 128, 0, 255, 0});
    // The tint multiplies each channel: green gives 100 * 128 / 255 = 50, and blue times 0 is 0.
    EXPECT_TRUE(near(At(tinted.get(), 30, 25), 200, 50, 0));
    // The weights add up to 256, so the shift by 8 divides by their sum: (15400 + 15000 + 1160) >>
    // 8 = 123. A grey of 256 replaces the colour with this value completely.
    const int y = (200 * 77 + 100 * 150 + 40 * 29) >> 8;
    Surface grey = drawn(opaque, {255, 255, 255, 255, 256});
    EXPECT_TRUE(near(At(grey.get(), 30, 25), y, y, y));
    // Twenty of the forty columns are filled, 10 to 29, so column 29 still has the colour and 31
    // has none.
    Surface filled = drawn(opaque, {}, 20);
    EXPECT_TRUE(near(At(filled.get(), 29, 25), 200, 100, 40));
    EXPECT_EQ(At(filled.get(), 31, 25), 0u) << "beyond the fill";
}

TEST(ScaledBlend, TheSimdCodeGivesThePortableCodesPixels) {
    // Where SSE2 is there, BlendStretched, BlendMapped, BlendRuns and FillRect take four
    // pixels at a time; ARM runs the portable code. Both must give the same pixels, for every
    // kind of drawing and paint, over a window whose pixels all differ (so that the blend with
    // them counts too).
    const int w = 37, h = 23;
    std::vector<uint32_t> pixels = Speckled(w, h);
    // Opaque and transparent stretches, as pictures drawn by their runs have.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Columns 4 to 20 become opaque except in every fifth row, which stays translucent
            // there, and columns 24 to 29 become empty. Rows therefore differ in where their runs
            // begin and end.
            uint32_t& p = pixels[size_t(y) * size_t(w) + size_t(x)];
            if (x >= 4 && x < 21 && y % 5 != 0)
                p |= 0xFF000000u;
            else if (x >= 24 && x < 30)
                p = 0;
        }
    // Opaque pixels come through unchanged, as their factor is 255 / 255. The rest, already
    // multiplied once, get darker, which keeps each channel at or below its alpha.
    PremultiplyArgb(pixels.data(), pixels.size(), pixels.data());
    // Must come after the last change to the pixels: BlendRuns is given both, and runs found
    // earlier would describe another picture.
    const PixelRuns runs = FindRuns(pixels.data(), w, h);
    std::vector<uint32_t> padded(size_t(w + 2) * size_t(h + 2), 0);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + size_t(y) * size_t(w), w,
                    padded.data() + size_t(y + 1) * size_t(w + 2) + 1);
    const PremulPixels plainSrc{pixels.data(), w, h},
        paddedSrc{padded.data() + w + 3, w, h, w + 2, true};
    // The clip ends short of the window on all sides, so drawings that reach the edge are cut. Its
    // 151 columns leave three over after groups of four.
    const SDL_Rect all{0, 0, 160, 120}, clip{3, 2, 151, 113};
    const int from[4] = {5, 4, 6, 3}, to[4] = {17, 9, 12, 21};
    const Affine2 turned =
        Affine2::TRS({18, 11}, 33, {0.31f, 0.27f}) * Affine2::TRS({-80, -60}, 0, {1, 1});
    const Affine2 shrunk =
        Affine2::TRS({20, 19}, -71, {0.8f, 0.65f}) * Affine2::TRS({-60, -50}, 0, {1, 1});
    // In turn: no change, a tint with alpha, partial grey, all of them together, and full grey.
    // The index printed on failure refers to this order.
    const BlendPaint paints[] = {{},
                                 {230, 180, 255, 200, 0},
                                 {255, 255, 255, 255, 90},
                                 {120, 255, 60, 140, 200},
                                 {255, 255, 255, 255, 256}};
    auto background = [&] {
        Surface s = Window(all.w, all.h, 0);
        const std::vector<uint32_t> noise = Speckled(all.w, all.h);
        // Copied row by row because the surface's pitch may be wider than the picture's rows.
        for (int y = 0; y < all.h; ++y)
            std::copy_n(noise.data() + size_t(y) * size_t(all.w), all.w,
                        static_cast<uint32_t*>(s->pixels) + size_t(y) * size_t(s->pitch / 4));
        return s;
    };
    // Every kind of drawing: stretched onto `dst` (its first `fill` columns, nine-sliced
    // when `sliced`), or mapped by `map`.
    struct Case {
        const char* what;
        SDL_Rect dst;
        int fill;
        bool sliced;
        // When set, the drawing is mapped over the whole window and `dst` and `fill` go unused,
        // which is why those cases leave them empty.
        const Affine2* map;
        bool padded;
        bool byRuns = false, filled = false;
    };
    const Case cases[] = {
        {"one to one", {50, 41, 37, 23}, 37, false, nullptr, false},
        {"one to one by runs, filled 80 %", {50, 41, 37, 23}, 30, false, nullptr, false, true},
        {"a colour filled", {17, 9, 99, 57}, 0, false, nullptr, false, false, true},
        {"magnified", {9, 7, 131, 97}, 131, false, nullptr, false},
        {"minified, filled 60 %", {30, 30, 29, 13}, 17, false, nullptr, false},
        {"nine-sliced", {9, 7, 131, 97}, 131, true, nullptr, false},
        {"turned", {}, 0, false, &turned, false},
        {"turned, padded", {}, 0, false, &turned, true},
        {"turned and shrunk, padded", {}, 0, false, &shrunk, true},
    };
    // Sends one case to either the plain function or its twin in `portable`, with identical
    // arguments, so any difference comes from the code and not from the call. The kinds are tested
    // in a fixed order: filled, by runs, mapped, and stretched for what remains.
    auto draw = [&](bool simd, const Case& c, SDL_Surface* t, const PremulPixels& src,
                    const BlendPaint& p) {
        const int* f = c.sliced ? from : nullptr;
        const int* o = c.sliced ? to : nullptr;
        // A colour: the paint's, premultiplied.
        const uint32_t colour = (uint32_t(p.a) << 24) | (uint32_t(p.r * p.a / 255) << 16) |
                                (uint32_t(p.g * p.a / 255) << 8) | uint32_t(p.b * p.a / 255);
        if (c.filled && simd)
            FillRect(t, clip, c.dst, colour);
        else if (c.filled)
            portable::FillRect(t, clip, c.dst, colour);
        else if (c.byRuns && simd)
            BlendRuns(t, clip, src, runs, c.dst, c.fill, p);
        else if (c.byRuns)
            portable::BlendRuns(t, clip, src, runs, c.dst, c.fill, p);
        else if (c.map && simd)
            BlendMapped(t, clip, src, all, *c.map, p);
        else if (c.map)
            portable::BlendMapped(t, clip, src, all, *c.map, p);
        else if (simd)
            BlendStretched(t, clip, src, c.dst, c.fill, p, f, o);
        else
            portable::BlendStretched(t, clip, src, c.dst, c.fill, p, f, o);
    };
    for (const Case& c : cases)
        for (size_t k = 0; k < std::size(paints); ++k) {
            // Both start from a fresh copy of the same noise; drawing onto one surface twice would
            // blend the second result over the first.
            Surface simd = background(), twin = background();
            const PremulPixels& src = c.padded ? paddedSrc : plainSrc;
            draw(true, c, simd.get(), src, paints[k]);
            draw(false, c, twin.get(), src, paints[k]);
            int differing = 0, drawn = 0, fx = -1, fy = -1;
            const Surface untouched = background();
            for (int y = 0; y < all.h; ++y)
                for (int x = 0; x < all.w; ++x) {
                    // The count goes up for each mismatch, but the position is stored just for the
                    // first one, when the old count was still 0.
                    if (At(simd.get(), x, y) != At(twin.get(), x, y) && differing++ == 0)
                        fx = x, fy = y;
                    drawn += At(twin.get(), x, y) != At(untouched.get(), x, y);
                }
            EXPECT_EQ(differing, 0)
                << c.what << ", paint " << k << ": first at (" << fx << ", " << fy << ")";
            EXPECT_GT(drawn, 100) << c.what << ", paint " << k << ": too little was drawn";
            if (c.byRuns) {
                // Drawn by its runs, a picture gives the pixels of its one-to-one blend.
                Surface stretched = background();
                BlendStretched(stretched.get(), clip, src, c.dst, c.fill, paints[k]);
                int other = 0;
                for (int y = 0; y < all.h; ++y)
                    for (int x = 0; x < all.w; ++x)
                        other += At(stretched.get(), x, y) != At(simd.get(), x, y);
                EXPECT_EQ(other, 0) << c.what << ", paint " << k << ": not as BlendStretched";
            }
        }
}

}  // namespace
}  // namespace lb::sdl

namespace lb::sdl {
namespace {

TEST(ScaledBlend, PremultiplyingRoundsEveryChannelAndWorksInPlace) {
    // Every alpha with colours all over, in a count that leaves a tail after groups of four:
    // each channel times alpha / 255, rounded to nearest; alpha stays.
    std::vector<uint32_t> argb(256 * 3 + 3);
    uint32_t seed = 777;
    for (size_t i = 0; i < argb.size(); ++i) {
        seed = seed * 1103515245 + 12345;
        argb[i] = (uint32_t(i % 256) << 24) | ((seed >> 8) & 0xFFFFFF);
    }
    std::vector<uint32_t> out(argb.size());
    PremultiplyArgb(argb.data(), argb.size(), out.data());
    std::vector<uint32_t> inPlace = argb;
    // Source and target are the same buffer here, so each pixel has to be read before it is
    // overwritten.
    PremultiplyArgb(inPlace.data(), inPlace.size(), inPlace.data());
    int wrong = 0;
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint32_t a = argb[i] >> 24;
        uint32_t want = a << 24;
        // Works out the expected value in floating point, channel by channel for blue, green and
        // red. For example 200 at alpha 128 is 100.39 and rounds to 100.
        for (int shift = 0; shift < 24; shift += 8)
            want |= uint32_t(std::lround(double((argb[i] >> shift) & 0xFF) * a / 255)) << shift;
        wrong += out[i] != want || inPlace[i] != want;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ScaledBlend, ABorderOfNoPixelsDrawnWideRepeatsThePicturesEdge) {
    // A nine-slice whose right and bottom borders have no source pixels but are drawn 4 and
    // 3 pixels wide: those pixels repeat the picture's last column and row (the buffer holds
    // the picture exactly, so a read past it is caught by the address sanitizer too).
    const int w = 6, h = 5;
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y * w + x)] =
                0xFF000000u | uint32_t(20 + 30 * x) << 16 | uint32_t(20 + 40 * y) << 8 | 0x80u;
    const PremulPixels src{pixels.data(), w, h};
    // Of the drawn borders, the second entry is the bottom one with 3 rows and the third the right
    // one with 4 columns.
    const int from[4] = {0, 0, 0, 0}, to[4] = {0, 3, 4, 0};
    const SDL_Rect dst{0, 0, 20, 16};
    for (bool simd : {true, false}) {
        Surface window = Window(20, 16, 0);
        if (simd)
            BlendStretched(window.get(), dst, src, dst, dst.w, BlendPaint{}, from, to);
        else
            portable::BlendStretched(window.get(), dst, src, dst, dst.w, BlendPaint{}, from, to);
        // This is the corner where both borders meet, so its 4 by 3 pixels all take the picture's
        // last pixel: red 20 + 30 * 5 = 170, green 20 + 40 * 4 = 180, blue 128. The picture is
        // opaque, so the window's colour plays no part.
        for (int y = 13; y < 16; ++y)
            for (int x = 16; x < 20; ++x)
                EXPECT_EQ(At(window.get(), x, y), pixels[size_t(w * h - 1)] & 0xFFFFFF)
                    << (simd ? "simd " : "portable ") << x << "," << y;
    }
}

}  // namespace
}  // namespace lb::sdl
