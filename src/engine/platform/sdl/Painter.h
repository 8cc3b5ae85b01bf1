#pragma once
// Painter: what draws a frame's commands onto one kind of target, chosen when the window opens.

#include <SDL.h>

#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Viewport.h"

namespace lb::sdl {

class SpriteTextures;
class TextTextures;

/// What a frame asked of SDL's renderer: its draw calls (triangles, copies, fills, clears)
/// and how often the texture changed from one call to the next (a fill has none).
struct PaintCounts {
    int drawCalls = 0;
    int textureSwitches = 0;
};

/// Draws commands, clears and fills onto its target; the frame driver (DrawListRenderer)
/// says what to draw where. Everything drawn is clipped to the clip rectangle.
class Painter {
public:
    virtual ~Painter() = default;

    /// Starts a frame mapped by `viewport` onto an output of `viewport.screen` pixels; the
    /// counts start again and nothing is clipped.
    virtual void Begin(const Viewport& viewport) = 0;
    /// The pixels the painter draws onto when they stay where they are drawn (so that the
    /// static picture can copy them and a frame can draw only what changed); else null.
    virtual SDL_Surface* surface() = 0;
    /// Draws the frames from now on onto `target` (null: the output again), for pictures
    /// drawn off screen; false when this painter draws only onto its output. While it does,
    /// surface() is null.
    virtual bool DrawOnto(SDL_Surface* target) = 0;
    /// Where drawing may change pixels (null: anywhere on the output).
    virtual void Clip(const SDL_Rect* r) = 0;
    /// The whole output in an opaque colour, whatever the clip.
    virtual void Clear(SDL_Color c) = 0;
    /// `r` in an opaque colour.
    virtual void Fill(const SDL_Rect& r, SDL_Color c) = 0;
    /// Draws one command over what is there.
    virtual void Paint(const DrawCommand& cmd) = 0;
    /// Hands everything queued to the target: its pixels are then as drawn.
    virtual void Finish() = 0;
    /// The pixels `cmd` may touch (with a small margin), empty when it draws nothing.
    virtual PixelRect Bounds(const DrawCommand& cmd) = 0;
    /// True when unturned opaque images land on whole pixels, so that one covering the canvas
    /// leaves nothing of a clear under it to show.
    virtual bool WholePixelImages() const = 0;
    virtual SpriteTextures& sprites() = 0;
    virtual TextTextures& texts() = 0;
    /// The draw calls since Begin.
    const PaintCounts& counts() const { return m_counts; }

protected:
    /// Counts a draw call of SDL's renderer with `texture` (null: a fill or clear).
    void Counted(SDL_Texture* texture) {
        if (m_counts.drawCalls > 0 && texture != m_lastTexture)
            ++m_counts.textureSwitches;
        ++m_counts.drawCalls;
        m_lastTexture = texture;
    }

    PaintCounts m_counts;
    SDL_Texture* m_lastTexture = nullptr;
};

}  // namespace lb::sdl
