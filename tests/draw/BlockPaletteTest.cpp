// The block palette reads as distinct colours for normal vision and for deuteranopia and
// protanopia (simulated as scripts/colour-vision.py does), and the shapes dealt most often do
// not share one part of the wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "content/draw/Sprites.h"
#include "content/game/PieceShapes.h"

namespace lb::test {
namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// Undoes the sRGB curve for a channel from 0 to 1, for example 0.5 to about 0.214. Simulate and
// Lab both start here because their weighted sums hold for amounts of light, not for encoded
// values.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// Clamps first because the vision matrices can leave the range: pure blue under kDeuteranopia
// gives a red of -0.228, which becomes 0.
double Srgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
Rgb Simulate(const Rgb& c, const Matrix& m) {
    const Rgb lin{Linear(c[0]), Linear(c[1]), Linear(c[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = Srgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}
// Goes from linear RGB to XYZ, divides by the white point and then forms L, a and b. White comes
// out near (100, 0, 0).
Rgb Lab(const Rgb& c) {
    const double r = Linear(c[0]), g = Linear(c[1]), b = Linear(c[2]);
    // The straight part replaces the cube root near black, where it grows too steep; both give
    // about 0.207 at the threshold.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

// Machado, Oliveira and Fernandes (2009) at full severity.
const Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
const Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
// The identity lets normal vision take the same path as the others.
const Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

Rgb Family(int f) {
    const draw::Paint p = draw::BlockFamilyColor(f);
    return {p.r, p.g, p.b};
}

TEST(BlockPalette, EveryTwoFamiliesStayApartInEachVision) {
    // CIE76 differences: 30 and more reads as another colour, under about 7 two blocks merge.
    const struct {
        const char* vision;
        const Matrix* m;
        double least;
    } cases[] = {{"normal", &kNormal, 30},
                 {"deuteranopia", &kDeuteranopia, 7.5},
                 {"protanopia", &kProtanopia, 7.5}};
    for (const auto& c : cases)
        for (int a = 0; a < draw::kBlockFamilyCount; ++a)
            for (int b = a + 1; b < draw::kBlockFamilyCount; ++b) {
                // Both colours are simulated before conversion, so the distance is the one seen
                // with that vision.
                const Rgb la = Lab(Simulate(Family(a), *c.m)), lb = Lab(Simulate(Family(b), *c.m));
                const double d = std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
                EXPECT_GE(d, c.least) << c.vision << ": families " << a << " and " << b;
            }
}

TEST(BlockPalette, GreensAndTealsAreNotMostOfWhatIsDealt) {
    const auto& families = game::PieceFamilies();
    double green = 0, all = 0;
    // The index picks both the weight and the colour, so each family counts by how often it is
    // dealt.
    for (int f = 0; f < int(families.size()); ++f) {
        const Rgb c = Family(f);
        const double hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
        double hue = 0;
        // Near-greys keep hue 0 and don't count as green. This also avoids dividing by zero when
        // all channels are equal.
        if (hi - lo > 0.15) {
            // Adding 360 before the remainder keeps reds that lean to blue positive: (1, 0, 0.5)
            // gives 330, not -30.
            if (hi == c[0])
                hue = std::fmod(60 * (c[1] - c[2]) / (hi - lo) + 360, 360);
            else if (hi == c[1])
                hue = 60 * (c[2] - c[0]) / (hi - lo) + 120;
            else
                hue = 60 * (c[0] - c[1]) / (hi - lo) + 240;
        }
        // Pure green is at 120 and an even green-blue mix at 180, both inside; yellow at 60 is
        // outside.
        const bool greenish = hi - lo > 0.15 && hue >= 75 && hue <= 200;
        all += families[size_t(f)].weight;
        green += greenish ? families[size_t(f)].weight : 0;
    }
    EXPECT_LT(green / all, 0.3) << "green and teal pieces make " << 100 * green / all << " %";
}

}  // namespace
}  // namespace lb::test
