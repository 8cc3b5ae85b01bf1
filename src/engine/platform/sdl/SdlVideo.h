#pragma once
// SdlVideo: the window and the SDL renderer that draws into it.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/math/Vec.h"

namespace lb::sdl {

/// Which renderer draws the window.
enum class RendererChoice {
    /// The GPU renderer on a real GPU; SDL's software renderer where the GL driver itself
    /// rasterises in software (llvmpipe, softpipe, swrast), which is slower for this game.
    Auto,
    Software,
    Gpu,
};

/// How the window is opened.
struct VideoOptions {
    int width = 540;
    int height = 960;
    std::string title = "Lustre Blocks";
    /// Draw with the software renderer (headless runs, tests, benchmarks); overrides
    /// `renderer`.
    bool software = false;
    bool vsync = true;
    /// Keep the window at exactly the asked size instead of fitting it to the desktop.
    bool exactSize = false;
    RendererChoice renderer = RendererChoice::Auto;
};

/// A resizable, high-DPI aware window with a renderer, or, where no video driver works, a
/// software renderer drawing into a memory surface so that frames can still be captured.
class SdlVideo {
public:
    /// Opens the window and its renderer; null when not even a memory surface works.
    /// True when what Open found shows nothing on a screen: no video driver started, or SDL
    /// fell back to its offscreen or dummy driver without SDL_VIDEODRIVER asking for it.
    bool noDisplay() const;
    static std::shared_ptr<SdlVideo> Open(const VideoOptions& options);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    /// The memory surface drawn into without a window (else null).
    SDL_Surface* memorySurface() const { return m_surface; }
    /// False when drawing into a memory surface (no video driver).
    bool hasWindow() const { return m_window != nullptr; }
    /// Presenting waits for the display's refresh.
    bool vsync() const { return m_vsync; }
    /// The renderer's name ("software", "opengl", ...).
    std::string rendererName() const;
    /// Why this renderer was picked, for the log.
    const std::string& rendererReason() const { return m_reason; }
    /// The render target's size in pixels.
    Vec2 OutputSize() const;
    /// Render pixels per window coordinate (above 1 on high-DPI screens).
    Vec2 PixelScale() const;
    /// Shows the drawn frame.
    void Present();
    /// Shows the parts of the drawn frame in `rects` (pixels); the rest of the window keeps
    /// what it showed. Only for the software renderer drawing into a window, else Present.
    void PresentRects(const std::vector<SDL_Rect>& rects);
    /// Counts how often the renderer lost its textures; caches rebuild when it changes.
    int textureGeneration() const { return m_textureGeneration; }
    void MarkTexturesLost() { ++m_textureGeneration; }
    /// Asks for the next frame to be drawn and shown even if nothing in it changed (the
    /// window was uncovered); TakeRedrawRequest answers and clears it.
    void RequestRedraw() { m_redraw = true; }
    bool TakeRedrawRequest() { return std::exchange(m_redraw, false); }

private:
    SdlVideo() = default;
    /// Creates the window's renderer as `options` ask (see RendererChoice).
    void PickRenderer(const VideoOptions& options);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // the target without a window
    bool m_videoInit = false;
    bool m_eventsInit = false;
    bool m_vsync = false;
    int m_textureGeneration = 0;
    bool m_redraw = false;
    std::string m_reason;
};

/// True when a GL_RENDERER string names a driver that rasterises in software.
bool IsSoftwareGlDriver(std::string_view glRenderer);
/// True when the machine has a GPU device that GL could draw with (a DRI render node or card,
/// or NVIDIA's device).
bool HasGpuDevice();

}  // namespace lb::sdl
