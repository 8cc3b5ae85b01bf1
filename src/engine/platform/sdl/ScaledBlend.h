#pragma once
// ScaledBlend: the software painter's drawing onto a 32-bit surface: pictures blended at any
// size or turn, sampled on the fly (for sizes and turns that change every frame, where making
// a copy at each new size would cost far more than drawing it), copies blended one to one by
// their runs, and fills.

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/math/Vec.h"

namespace lb::sdl {

/// Premultiplied ARGB8888 pixels: `width` x `height`, rows `stride` pixels apart (`width`
/// when 0). With `padded`, a transparent pixel lies all round them in the same memory (row
/// -1 and `height`, column -1 and `width`), which lets turned drawing skip edge checks.
struct PremulPixels {
    const uint32_t* data = nullptr;
    int width = 0, height = 0;
    int stride = 0;
    bool padded = false;
    int rowStride() const { return stride > 0 ? stride : width; }
};

/// What drawing does to the picture's colours: every channel times the tint (alpha
/// included), then each colour blended towards the luminance by `grey` (0 none, 256 all).
struct BlendPaint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    uint16_t grey = 0;
    bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255 && grey == 0; }
};

/// True when `target` can be drawn on here: 32 bits a pixel, red, green and blue in the
/// bytes of XRGB8888 (or ARGB8888), not run-length coded.
bool CanBlendOnto(const SDL_Surface* target);

/// Draws `src` stretched over the whole-pixel rectangle `dst` of `target`, only where `clip`
/// allows and only its first `fillWidth` columns, sampled bilinearly. With `srcBorders` and
/// `dstBorders` (left, bottom, right, top) it is nine-sliced: each of the nine areas is
/// stretched by itself. Every pixel depends on `src`, `dst` and `paint` alone, never on the
/// clip, so that a picture drawn in parts looks exactly like one drawn whole.
void BlendStretched(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
                    const SDL_Rect& dst, int fillWidth, const BlendPaint& paint,
                    const int* srcBorders = nullptr, const int* dstBorders = nullptr);

/// The rows of a premultiplied picture as runs of the pixels to draw, left to right: opaque
/// runs are copied, the others blended, and the gaps between them (transparent) skipped.
struct PixelRuns {
    struct Run {
        uint16_t x = 0, count = 0;
        bool opaque = false;
    };
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;  // each row's first run; one more ends the last row's
};

/// The runs of `height` rows of `width` premultiplied pixels.
PixelRuns FindRuns(const uint32_t* pixels, int width, int height);

/// Draws `src` one to one at `dst` (its size) by its runs, only where `clip` allows and only
/// its first `fillWidth` columns, each pixel as BlendStretched draws it one to one.
void BlendRuns(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
               const PixelRuns& runs, const SDL_Rect& dst, int fillWidth, const BlendPaint& paint);

/// Fills `rect` of `target`, only where `clip` allows, with a premultiplied ARGB colour:
/// copied when opaque, else blended over what is there.
void FillRect(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, uint32_t colour);

/// Copies opaque pixels (`stride` a row) onto `dst` of `target`, only where `clip` allows.
void CopyPixels(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* src, int stride,
                const SDL_Rect& dst);

/// Draws `src` under any affine map: `toSource` takes a target position (pixel centres at
/// +0.5) to source pixel coordinates; the pixels of `bounds` (clipped to `clip`) whose
/// centres fall on the picture are drawn, with soft edges.
void BlendMapped(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
                 const SDL_Rect& bounds, const Affine2& toSource, const BlendPaint& paint);

/// The same drawing without SIMD instructions, pixel for pixel the same: what BlendStretched,
/// BlendMapped and FillRect are where SSE2 is absent (ARM), and what tests hold the SIMD code
/// to.
namespace portable {
void BlendStretched(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
                    const SDL_Rect& dst, int fillWidth, const BlendPaint& paint,
                    const int* srcBorders = nullptr, const int* dstBorders = nullptr);
void BlendMapped(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
                 const SDL_Rect& bounds, const Affine2& toSource, const BlendPaint& paint);
void FillRect(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, uint32_t colour);
void BlendRuns(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
               const PixelRuns& runs, const SDL_Rect& dst, int fillWidth, const BlendPaint& paint);
}  // namespace portable

/// Premultiplies straight-alpha RGBA bytes into ARGB8888 words.
void Premultiply(const uint8_t* rgba, size_t count, uint32_t* out);
/// Premultiplies straight-alpha ARGB8888 words (`out` may be `argb`).
void PremultiplyArgb(const uint32_t* argb, size_t count, uint32_t* out);

}  // namespace lb::sdl
