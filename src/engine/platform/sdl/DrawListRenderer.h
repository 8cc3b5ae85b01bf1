#pragma once
// DrawListRenderer: draws a frame's DrawList with an SDL_Renderer, letter-boxed.

#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/SpriteTextures.h"
#include "engine/platform/sdl/TextTextures.h"
#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"

namespace lb::sdl {

class FontLibrary;

/// Turns draw commands into textured triangles: images with tint, fill amount, nine-slice and
/// an exact per-pixel grey blend; texts from cached textures rendered at their on-screen
/// size. Everything is clipped to the canvas, which is scaled to fit and centred.
class DrawListRenderer {
public:
    /// With `oneToOne` (the software renderer) unturned images are drawn from copies made at
    /// their on-screen size, which the renderer copies far faster than it scales.
    DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts, bool oneToOne = false);

    /// Clears the output (bars black, the canvas `list.clearColor`) and draws the commands
    /// back to front. `outputSize` is the render target's size in pixels.
    void Draw(const DrawList& list, Vec2 outputSize);
    /// The mapping used by the last Draw.
    const Viewport& viewport() const { return m_viewport; }
    /// Ages the texture caches; call once per drawn frame.
    void EndFrame();
    /// Drops every cached texture (after the renderer lost them).
    void ClearCaches();
    SpriteTextures& sprites() { return m_sprites; }
    TextTextures& texts() { return m_texts; }

private:
    struct Quad {
        Rect local;
        float u0, u1, vTop, vBottom;
    };
    /// Blends a run-length coded surface straight onto the window surface of the software
    /// renderer (after what the renderer has queued); false when that does not apply.
    bool BlitDirect(const BlendSurfaces& surfaces, SDL_Rect src, SDL_Rect dst);
    /// True when `cmd` is an opaque unturned image drawn over every pixel of `canvas`.
    bool CoversCanvas(const DrawCommand& cmd, const SDL_Rect& canvas);
    void DrawImage(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    void BuildQuads(const DrawCommand& cmd, std::vector<Quad>& out) const;
    /// Draws an unturned, unsliced image by plain copies; false when it does not apply.
    bool DrawImageOneToOne(const DrawCommand& cmd, float grey);
    /// Queues the quads' triangles with one texture (null: solid) and one vertex colour.
    void Submit(const DrawCommand& cmd, const std::vector<Quad>& quads, SDL_Texture* texture,
                SDL_Color color, SDL_BlendMode mode);

    SDL_Renderer* m_renderer;
    SpriteTextures m_sprites;
    TextTextures m_texts;
    Viewport m_viewport;
    bool m_oneToOne;
    SDL_Window* m_window = nullptr;   // the software renderer's window, when it has one
    SDL_Surface* m_target = nullptr;  // its surface during Draw, for direct blends
    SDL_Rect m_canvas{0, 0, 0, 0};
    std::vector<Quad> m_quads;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace lb::sdl
