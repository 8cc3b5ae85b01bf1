#pragma once
// Lowering: draw commands resolved into pixel geometry once, in the same way for both
// painters and for the frame planner's damage bounds.

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Viewport.h"

namespace lb {

/// A piece of a picture to draw: a rectangle in its command's local units and the part of
/// the picture it shows (0 to 1 across; v runs down the picture, so vTop < vBottom).
struct LocalQuad {
    Rect local;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
};

/// Nine-slice borders in local units (left, bottom, right, top): one unit per picture
/// pixel, shrunk in proportion where the rectangle is smaller than both borders together.
struct SliceBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
};

/// The pixels of a text's rendered picture: its size, where the layout block's top-left
/// corner lies in it, and the block's size.
struct TextPicture {
    int width = 0, height = 0;
    int originX = 0, originY = 0;
    int blockWidth = 0, blockHeight = 0;
};

/// True for a map that neither turns nor mirrors (positive scales only).
bool AxisAligned(const Affine2& world);
/// Rec. 601 luminance of a colour.
float Luminance(Color c);
/// A solid colour moved towards its luminance by `grey` (0 to 1); the alpha stays.
Color Greyed(Color c, float grey);
/// True when the command is an image nine-sliced by borders its sprite has.
bool Sliced(const DrawCommand& cmd);
SliceBorders FitSliceBorders(const Sprite& sprite, const Rect& r);

/// An image command's quads: the whole picture, or its nine areas for a nine-slice, cut
/// at the fill amount. With `filtered` each area keeps half a texel inside itself, so that
/// filtered sampling never reads a neighbouring area along the slice lines.
void LowerImage(const DrawCommand& cmd, bool filtered, std::vector<LocalQuad>& out);

/// The whole pixels an unturned local rectangle covers: its corners rounded to the nearest
/// pixel, so that neighbouring pictures share their edges.
PixelRect WholePixels(const Viewport& viewport, const Affine2& world, const Rect& local);
/// A nine-slice's borders in whole pixels inside `box` (its WholePixels), left, bottom,
/// right, top: where its slice lines fall once rounded.
void WholePixelBorders(const Viewport& viewport, const Affine2& world, const Rect& local,
                       const Sprite& sprite, const PixelRect& box, int out[4]);
/// The pixels a local rectangle may touch under `world`, rounded outwards, with a margin
/// of two pixels for rounding and filtered edges; empty when degenerate or absurdly far.
PixelRect PixelBounds(const Viewport& viewport, const Affine2& world, const Rect& local);

/// 0 left, 1 centre, 2 right.
int HorizontalAlign(TextAnchor a);
/// The pixels per unit a text is rendered at (0: too small to draw). A resizing one takes
/// the next of eight steps an octave (rounded up), so that a scale animation renders a
/// handful of pictures, with `steps`.
float TextPixelsPerUnit(const DrawCommand& cmd, const Viewport& viewport, bool steps);
/// Where a text's rendered picture lies in local units: aligned in the command's rectangle
/// and, unturned, with its top-left corner on a whole pixel so that it stays crisp.
LocalQuad PlaceText(const DrawCommand& cmd, const TextPicture& picture, float ppu,
                    const Viewport& viewport);

}  // namespace lb
