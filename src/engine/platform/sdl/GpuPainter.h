#pragma once
// GpuPainter: draws commands as textured triangles with SDL_RenderGeometry, batched by texture.

#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/Painter.h"
#include "engine/platform/sdl/SpriteTextures.h"
#include "engine/platform/sdl/TextTextures.h"
#include "engine/render/Lowering.h"

namespace lb::sdl {

class FontLibrary;

/// Images with tint, fill amount, nine-slice and an exact per-pixel grey blend, and texts
/// from cached textures rendered at their on-screen size, all as textured triangles. Small
/// pictures come from shared atlas pages, and runs of quads with one texture and blend go to
/// SDL in one call, so that a frame of play is a handful of calls.
class GpuPainter final : public Painter {
public:
    GpuPainter(SDL_Renderer* renderer, FontLibrary& fonts);

    void Begin(const Viewport& viewport) override;
    SDL_Surface* surface() override { return nullptr; }
    bool DrawOnto(SDL_Surface*) override { return false; }
    void Clip(const SDL_Rect* r) override;
    void Clear(SDL_Color c) override;
    void Fill(const SDL_Rect& r, SDL_Color c) override;
    void Paint(const DrawCommand& cmd) override;
    void Finish() override { Flush(); }
    PixelRect Bounds(const DrawCommand& cmd) override;
    bool WholePixelImages() const override { return false; }
    SpriteTextures& sprites() override { return m_sprites; }
    TextTextures& texts() override { return m_texts; }

private:
    void DrawImage(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    /// Queues the quads' triangles with one texture (null: solid; `place` says where the
    /// picture lies in it) and one vertex colour, joining those queued before with the same
    /// texture and blend.
    void Submit(const DrawCommand& cmd, const std::vector<LocalQuad>& quads,
                const AtlasPlace& place, SDL_Color color, SDL_BlendMode mode);
    /// Hands the queued triangles to SDL in one call.
    void Flush();

    SDL_Renderer* m_renderer;
    SpriteTextures m_sprites;
    TextTextures m_texts;
    Viewport m_viewport;
    std::vector<LocalQuad> m_quads;
    SDL_Texture* m_batchTexture = nullptr;  // of the queued triangles
    SDL_BlendMode m_batchMode = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace lb::sdl
