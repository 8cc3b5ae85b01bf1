#pragma once
// SoftwarePainter: draws commands itself onto the pixels of the window surface.

#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/Painter.h"
#include "engine/platform/sdl/ScaledBlend.h"
#include "engine/platform/sdl/SpriteTextures.h"
#include "engine/platform/sdl/TextTextures.h"

namespace lb::sdl {

class FontLibrary;
class SdlVideo;

/// Draws onto the window's surface (or the memory surface of a run without a window), with
/// no renderer in between: fills; unturned images copied one to one from copies made at
/// their on-screen size (opaque ones row by row, the rest blended); pictures whose size or
/// turn changes every frame, tinted, faded and greyed ones and texts blended by ScaledBlend.
/// Every pixel depends on what is drawn, never on the clip, so that a frame drawn in parts
/// looks exactly like one drawn whole.
class SoftwarePainter final : public Painter {
public:
    SoftwarePainter(const SdlVideo& video, FontLibrary& fonts);
    ~SoftwarePainter() override;
    SoftwarePainter(const SoftwarePainter&) = delete;
    SoftwarePainter& operator=(const SoftwarePainter&) = delete;

    void Begin(const Viewport& viewport) override;
    SDL_Surface* surface() override { return m_onto ? nullptr : m_target; }
    bool DrawOnto(SDL_Surface* target) override {
        m_onto = target;
        return true;
    }
    void Clip(const SDL_Rect* r) override { m_clip = r ? *r : m_whole; }
    void Clear(SDL_Color c) override;
    void Fill(const SDL_Rect& r, SDL_Color c) override;
    void Paint(const DrawCommand& cmd) override;
    void Finish() override;
    PixelRect Bounds(const DrawCommand& cmd) override;
    bool WholePixelImages() const override { return true; }
    SpriteTextures& sprites() override { return m_sprites; }
    TextTextures& texts() override { return m_texts; }

private:
    void DrawImage(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    /// A solid rectangle: filled on whole pixels, or turned with soft edges.
    void DrawSolid(const DrawCommand& cmd, float grey);
    /// Copies an unturned picture from a copy made at its on-screen size; false when it is
    /// too large for one.
    bool DrawCopied(const DrawCommand& cmd, float grey);
    /// Draws a picture sampled on the fly: at any size, turn or mirroring.
    void DrawSampled(const DrawCommand& cmd, float grey);
    /// True when `cmd` is a large picture (up to a quarter of the canvas) drawn larger than
    /// its pixels: sampled on the fly rather than copied at its size.
    bool LargeMagnified(const DrawCommand& cmd) const;
    /// Blends premultiplied pixels where `local` (mapped by `world`) lies, only the first
    /// `fill` of their width: stretched onto whole pixels when unturned (nine-sliced by
    /// `sliced`'s borders), else mapped with soft edges.
    void BlendLocal(const PremulPixels& pixels, const Affine2& world, const Rect& local,
                    const BlendPaint& paint, float fill = 1, const Sprite* sliced = nullptr);

    SDL_Window* m_window;
    SDL_Surface* m_memory;  // the output without a window
    SpriteTextures m_sprites;
    TextTextures m_texts;
    Viewport m_viewport;
    SDL_Surface* m_onto = nullptr;    // drawn onto instead of the output (DrawOnto)
    SDL_Surface* m_output = nullptr;  // what the frame goes to
    SDL_Surface* m_target = nullptr;  // what it is drawn onto: the output, or m_own
    // Stands in for an output whose pixels ScaledBlend cannot draw (not 32-bit XRGB); copied
    // onto it when finished.
    SDL_Surface* m_own = nullptr;
    SDL_Rect m_whole{0, 0, 0, 0};
    SDL_Rect m_clip{0, 0, 0, 0};
    std::vector<uint32_t> m_solid;  // a turned solid rectangle's pixels
};

}  // namespace lb::sdl
