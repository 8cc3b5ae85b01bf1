#pragma once
// DrawListRenderer: draws a frame's DrawList with a painter, letter-boxed, whole or in parts.

#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/Painter.h"
#include "engine/platform/sdl/SpriteTextures.h"
#include "engine/platform/sdl/StaticPicture.h"
#include "engine/platform/sdl/TextTextures.h"
#include "engine/render/DrawList.h"
#include "engine/render/FramePlanner.h"
#include "engine/render/Viewport.h"

namespace lb::sdl {

class FontLibrary;
class SdlVideo;

/// The painter that suits `video`'s renderer: the software painter on SDL's software
/// renderer, else the GPU painter.
std::unique_ptr<Painter> MakePainter(const SdlVideo& video, FontLibrary& fonts);

/// Drives a painter through a frame: the canvas scaled to fit and centred, bars in the
/// clear colour, the static layer under everything else. Where the painter's pixels stay
/// (a window surface) it keeps a picture of the static layer and, as the FramePlanner says,
/// draws only the parts of a frame that changed.
class DrawListRenderer {
public:
    explicit DrawListRenderer(std::unique_ptr<Painter> painter);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Clears the output (the canvas and any bars `list.clearColor`) and draws the commands
    /// back to front. `outputSize` is the render target's size in pixels.
    void Draw(const DrawList& list, Vec2 outputSize);
    /// Brings a window that shows `shown` (drawn by this painter at this size) up to `list`
    /// by drawing only where they differ: the places of the commands that changed, appeared
    /// or went, before and after, each drawn again with everything reaching into it. True
    /// with the rectangles drawn in `dirty` (pixels); false when it drew everything instead
    /// (no surface to keep, a changed canvas, or most of it changed).
    bool DrawChanges(const DrawList& list, const DrawList& shown, Vec2 outputSize,
                     std::vector<SDL_Rect>& dirty);
    /// The mapping used by the last Draw.
    const Viewport& viewport() const { return m_viewport; }
    /// Ages the picture caches; call once per drawn frame.
    void EndFrame();
    /// Drops every cached texture (after the renderer lost them).
    void ClearCaches();
    /// Frees every picture kept between frames, textures, pixel copies and the static
    /// layer's picture (low memory), answering the bytes they held.
    size_t ReleaseCaches();
    /// The draw calls of the last Draw or DrawChanges.
    const PaintCounts& counts() const { return m_painter->counts(); }
    Painter& painter() { return *m_painter; }
    SpriteTextures& sprites() { return m_painter->sprites(); }
    TextTextures& texts() { return m_painter->texts(); }

private:
    /// Sets up the viewport, canvas and painter for drawing `list`; false when there is
    /// nothing to draw on.
    bool Begin(const DrawList& list, Vec2 outputSize);
    /// True when `cmd` is an opaque unturned image drawn over every pixel of the canvas.
    bool CoversCanvas(const DrawCommand& cmd);
    bool FirstCoversCanvas(const DrawList& list);
    /// Fits the static picture to the painter's surface; false when there is none to keep.
    bool FitStatic();

    std::unique_ptr<Painter> m_painter;
    Viewport m_viewport;
    SDL_Rect m_canvas{0, 0, 0, 0};
    SDL_Surface* m_target = nullptr;  // the painter's surface during a frame
    // The window as drawn up to its static layer; the planner knows where it holds it.
    StaticPicture m_static;
    FramePlanner m_planner;
    FramePlanner::BoundsOf m_boundsOf;
};

}  // namespace lb::sdl
