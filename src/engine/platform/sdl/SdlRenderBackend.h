#pragma once
// SdlRenderBackend: draws the engine's UI into the SDL window and reads frames back.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRender.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ShapeHistory.h"
#include "engine/render/Viewport.h"

namespace lb {
class Assets;
}

namespace lb::sdl {

class SdlVideo;
class FontLibrary;
class DrawListRenderer;
class SdlTextMeasurer;

/// The render backend of a desktop run: once per frame it builds the draw list of the loaded
/// scenes, draws it letter-boxed into the window and presents it. It installs the exact text
/// measurer while it lives, and captures frames as RGB pixels and PNG (SDL2_image).
class SdlRenderBackend : public RenderBackend, public ScreenCapturer, public OffscreenRenderer {
public:
    /// Draws with `video`'s renderer; `language` picks the CJK glyph forms.
    /// Text is drawn with the fonts of `assets`' bundle (may be null), else the desktop's.
    explicit SdlRenderBackend(std::shared_ptr<SdlVideo> video, std::string_view language = "",
                              const Assets* assets = nullptr);
    ~SdlRenderBackend() override;

    /// Builds the frame's draw list and, unless it equals the one last shown (and the
    /// window neither changed size nor asked for a redraw), draws and presents it.
    void Render(Engine& engine) override;
    /// Frees the drawer's caches; the next frame is drawn whole.
    size_t ReleaseCaches() override;
    /// True when the last Render drew and presented; false when it found nothing changed.
    bool lastFrameDrawn() const { return m_lastFrameDrawn; }
    /// True when the last Render drew only where the frame changed (see DrawChanges).
    bool lastFramePartial() const { return m_lastFramePartial; }
    /// Draws `list` into the render target without presenting (tests, benchmarks, capture).
    void DrawFrame(const DrawList& list);
    /// Reads the render target as it is now, without drawing.
    std::optional<CapturedImage> ReadPixels();
    /// Draws the current scenes again and reads the result: the frame as it would be shown.
    std::optional<CapturedImage> CaptureFrame() override;
    std::optional<std::vector<uint8_t>> EncodePng(const CapturedImage& image) override;
    /// Draws `list` off screen at that size (onto a surface of its own, or a texture target
    /// for the GPU painter) and reads it back.
    std::shared_ptr<Sprite> RenderToPicture(const DrawList& list, int width, int height) override;

    /// The mapping of the last drawn frame.
    const Viewport& viewport() const;
    SdlVideo& video() { return *m_video; }
    FontLibrary& fonts() { return *m_fonts; }
    DrawListRenderer& drawer() { return *m_drawer; }
    /// Draws with the GPU painter (textured triangles) whatever the renderer: benchmarks
    /// count its draw calls where there is no GPU.
    void UseGpuPainter();
    /// Whether Render presents the frame (off for capture-only runs).
    void SetPresent(bool present) { m_present = present; }

private:
    /// Builds the frame's draw list into m_list, resizing marks included.
    void BuildFrame(Engine& engine);
    void SyncTextures();

    std::shared_ptr<SdlVideo> m_video;
    std::shared_ptr<FontLibrary> m_fonts;
    std::unique_ptr<DrawListRenderer> m_drawer;
    std::shared_ptr<float> m_pixelsPerUnit;
    const SdlTextMeasurer* m_measurer = nullptr;
    DrawList m_list;
    ShapeHistory m_shapes;
    /// What the window shows: the list last drawn and presented, at that output size.
    DrawList m_shown;
    std::vector<SDL_Rect> m_dirty;  // what the last partial frame drew
    Vec2 m_shownSize{};
    bool m_shownValid = false;
    bool m_lastFrameDrawn = false;
    bool m_lastFramePartial = false;
    int m_textureGeneration = 0;
    bool m_present = true;
};

}  // namespace lb::sdl
