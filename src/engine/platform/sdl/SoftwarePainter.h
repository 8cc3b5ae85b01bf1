#pragma once
// SoftwarePainter: draws commands onto the window surface of SDL's software renderer.

#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/Painter.h"
#include "engine/platform/sdl/ScaledBlend.h"
#include "engine/platform/sdl/SpriteTextures.h"
#include "engine/platform/sdl/TextTextures.h"
#include "engine/render/Lowering.h"

namespace lb::sdl {

class FontLibrary;

/// Unturned images are drawn from copies made at their on-screen size, which are copied far
/// faster than scaled; pictures whose size or turn changes every frame, partly grey ones and
/// texts are blended straight onto the window surface by ScaledBlend.
class SoftwarePainter final : public Painter {
public:
    SoftwarePainter(SDL_Renderer* renderer, FontLibrary& fonts);

    void Begin(const Viewport& viewport) override;
    SDL_Surface* surface() override { return m_target; }
    void Clip(const SDL_Rect* r) override;
    void Clear(SDL_Color c) override;
    void Fill(const SDL_Rect& r, SDL_Color c) override;
    void Paint(const DrawCommand& cmd) override;
    void Finish() override;
    PixelRect Bounds(const DrawCommand& cmd) override;
    bool WholePixelImages() const override { return true; }
    SpriteTextures& sprites() override { return m_sprites; }
    TextTextures& texts() override { return m_texts; }

private:
    /// Blends a run-length coded surface straight onto the window surface (after what the
    /// renderer has queued); false when that does not apply.
    bool BlitDirect(const BlendSurfaces& surfaces, SDL_Rect src, SDL_Rect dst);
    void DrawImage(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    /// Draws a resizing or turned image (DrawCommand::resizing) sampled on the fly straight
    /// onto the window surface; false when it does not apply.
    bool DrawImageResizing(const DrawCommand& cmd, float grey);
    /// True when `cmd` is a large picture (up to a quarter of the canvas) drawn larger than
    /// its pixels: sampled on the fly rather than copied at its size.
    bool LargeMagnified(const DrawCommand& cmd) const;
    /// Blends premultiplied pixels over the window where `local` (mapped by `world`) lies:
    /// stretched onto whole pixels when unturned (nine-sliced with `srcBorders`, only the
    /// first `fill` of its width), else mapped with soft edges.
    void BlendLocal(const PremulPixels& pixels, const Affine2& world, const Rect& local,
                    const BlendPaint& paint, float fill = 1, const Sprite* sliced = nullptr);
    /// True when resizing commands are drawn by sampling on the fly: on the window surface,
    /// when it is a 32-bit one.
    bool SamplesResizing() const { return m_blendable; }
    /// Draws an unturned, unsliced image by plain copies; false when it does not apply.
    bool DrawImageOneToOne(const DrawCommand& cmd, float grey);
    /// Draws the quads' triangles with one texture (null: solid) and one vertex colour.
    void DrawTriangles(const DrawCommand& cmd, SDL_Texture* texture, SDL_Color color,
                       SDL_BlendMode mode);

    SDL_Renderer* m_renderer;
    SpriteTextures m_sprites;
    TextTextures m_texts;
    Viewport m_viewport;
    SDL_Window* m_window = nullptr;   // the renderer's window, when it has one
    SDL_Surface* m_target = nullptr;  // its surface during a frame, for direct blends
    bool m_blendable = false;         // m_target takes ScaledBlend's drawing
    SDL_Rect m_clip{0, 0, 0, 0};      // where direct blends may write
    std::vector<LocalQuad> m_quads;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace lb::sdl
