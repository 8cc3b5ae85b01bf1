#pragma once
// DrawListRenderer: draws a frame's DrawList with an SDL_Renderer, letter-boxed.

#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/ScaledBlend.h"
#include "engine/platform/sdl/SpriteTextures.h"
#include "engine/platform/sdl/StaticPicture.h"
#include "engine/platform/sdl/TextTextures.h"
#include "engine/render/DrawList.h"
#include "engine/render/FramePlanner.h"
#include "engine/render/Lowering.h"
#include "engine/render/Viewport.h"

namespace lb::sdl {

class FontLibrary;

/// What a frame asked of SDL's renderer: its draw calls (triangles, copies, fills, clears)
/// and how often the texture changed from one call to the next (a fill has none).
struct PaintCounts {
    int drawCalls = 0;
    int textureSwitches = 0;
};

/// Turns draw commands into textured triangles: images with tint, fill amount, nine-slice and
/// an exact per-pixel grey blend; texts from cached textures rendered at their on-screen
/// size. Everything is clipped to the canvas, which is scaled to fit and centred.
class DrawListRenderer {
public:
    /// With `oneToOne` (the software renderer) unturned images are drawn from copies made at
    /// their on-screen size, which the renderer copies far faster than it scales.
    DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts, bool oneToOne = false);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Clears the output (the canvas and any bars `list.clearColor`) and draws the commands
    /// back to front. `outputSize` is the render target's size in pixels.
    void Draw(const DrawList& list, Vec2 outputSize);
    /// Brings a window that shows `shown` (drawn by the software renderer at this size) up to
    /// `list` by drawing only where they differ: the places of the commands that changed,
    /// appeared or went, before and after, each drawn again with everything reaching into it.
    /// True with the rectangles drawn in `dirty` (pixels); false when it drew everything
    /// instead (no window surface to keep, a changed canvas, or most of it changed).
    bool DrawChanges(const DrawList& list, const DrawList& shown, Vec2 outputSize,
                     std::vector<SDL_Rect>& dirty);
    /// The mapping used by the last Draw.
    const Viewport& viewport() const { return m_viewport; }
    /// Ages the texture caches; call once per drawn frame.
    void EndFrame();
    /// Drops every cached texture (after the renderer lost them).
    void ClearCaches();
    /// Frees every picture kept between frames, textures, pixel copies and the static
    /// layer's picture (low memory), answering the bytes they held.
    size_t ReleaseCaches();
    /// The draw calls of the last Draw or DrawChanges.
    const PaintCounts& counts() const { return m_counts; }
    SpriteTextures& sprites() { return m_sprites; }
    TextTextures& texts() { return m_texts; }

private:
    /// Blends a run-length coded surface straight onto the window surface of the software
    /// renderer (after what the renderer has queued); false when that does not apply.
    bool BlitDirect(const BlendSurfaces& surfaces, SDL_Rect src, SDL_Rect dst);
    /// True when `cmd` is an opaque unturned image drawn over every pixel of `canvas`.
    bool CoversCanvas(const DrawCommand& cmd, const SDL_Rect& canvas);
    /// Sets up the viewport, canvas and direct target for drawing `list`; false when there
    /// is nothing to draw on.
    bool Begin(const DrawList& list, Vec2 outputSize);
    bool FirstCoversCanvas(const DrawList& list);
    /// Counts a draw call of SDL's renderer with `texture` (null: a fill or clear).
    void Counted(SDL_Texture* texture);
    /// Fits the static picture to the window surface; false when there is none to keep.
    bool FitStatic();
    /// True when `cmd` leaves every pixel as it is (no alpha, or a wholly transparent sprite).
    bool DrawsNothing(const DrawCommand& cmd);
    void DrawCommandNow(const DrawCommand& cmd);
    /// The pixels `cmd` may touch (with a small margin), empty when it draws nothing.
    PixelRect Bounds(const DrawCommand& cmd);
    void DrawImage(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    /// The texture and local quad of a text command, or null when it draws nothing.
    const TextTexture* PlaceText(const DrawCommand& cmd, LocalQuad& quad);
    /// Draws a resizing or turned image (DrawCommand::resizing) sampled on the fly straight
    /// onto the window surface; false when it does not apply.
    bool DrawImageResizing(const DrawCommand& cmd, float grey);
    /// True when `cmd` is a large picture (up to a quarter of the canvas) drawn above the
    /// static layer larger than its pixels: sampled on the fly rather than copied at its size.
    bool LargeMagnified(const DrawCommand& cmd) const;
    /// Blends premultiplied pixels over the window where `local` (mapped by `world`) lies:
    /// stretched onto whole pixels when unturned (nine-sliced with `srcBorders`, only the
    /// first `fill` of its width), else mapped with soft edges.
    void BlendLocal(const PremulPixels& pixels, const Affine2& world, const Rect& local,
                    const BlendPaint& paint, float fill = 1, const Sprite* sliced = nullptr);
    /// True when resizing commands are drawn by sampling on the fly: on the software
    /// renderer's window surface, when it is a 32-bit one.
    bool SamplesResizing() const { return m_blendable; }
    /// Draws an unturned, unsliced image by plain copies; false when it does not apply.
    bool DrawImageOneToOne(const DrawCommand& cmd, float grey);
    /// Queues the quads' triangles with one texture (null: solid; `place` says where the
    /// picture lies in it) and one vertex colour,
    /// joining those queued before with the same texture and blend.
    void Submit(const DrawCommand& cmd, const std::vector<LocalQuad>& quads,
                const AtlasPlace& place, SDL_Color color, SDL_BlendMode mode);
    /// Hands the queued triangles to SDL in one call.
    void Flush();

    SDL_Renderer* m_renderer;
    SpriteTextures m_sprites;
    TextTextures m_texts;
    Viewport m_viewport;
    bool m_oneToOne;
    SDL_Window* m_window = nullptr;   // the software renderer's window, when it has one
    SDL_Surface* m_target = nullptr;  // its surface during Draw, for direct blends
    bool m_blendable = false;         // m_target takes ScaledBlend's drawing
    SDL_Rect m_canvas{0, 0, 0, 0};
    SDL_Rect m_clip{0, 0, 0, 0};  // where direct blends may write: the canvas, or a damaged part
    // The window as drawn up to its static layer; the planner knows where it holds it.
    StaticPicture m_static;
    FramePlanner m_planner;
    FramePlanner::BoundsOf m_boundsOf;
    std::vector<LocalQuad> m_quads;
    PaintCounts m_counts;
    SDL_Texture* m_lastTexture = nullptr;
    SDL_Texture* m_batchTexture = nullptr;  // of the queued triangles
    SDL_BlendMode m_batchMode = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace lb::sdl
