#pragma once
// SdlApp: the desktop app: the window, the engine with its SDL backends, and the main loop.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlVideo.h"

namespace lb::sdl {

class SdlVideo;
class SdlPlatform;
class SdlRenderBackend;

/// How the app starts.
struct AppOptions {
    EngineConfig engine;
    /// Window size in points (portrait by default).
    int width = 540;
    int height = 960;
    /// No window on screen (SDL's offscreen driver, software drawing) and no sound device,
    /// unless SDL_AUDIODRIVER names a driver other than "dummy" (see WantsSoundDevice).
    bool headless = false;
    /// Which renderer draws the window (headless runs always draw in software).
    RendererChoice renderer = RendererChoice::Auto;
    /// Builds the first scene once the engine runs.
    std::function<void(Engine&)> start;
};

/// Owns the window and the engine. Open() sets everything up; then one of the runs: the
/// window loop until quit, or a screenshot of the first frames.
class SdlApp {
public:
    explicit SdlApp(AppOptions options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    /// Opens the window (or an off-screen target), creates the engine with the SDL render
    /// backend, platform, sound (the null backend when headless or without a device), url
    /// opener and clipboard, and runs `start`. False when nothing can draw, or when a window
    /// was asked for (not headless) and no display shows it (noDisplay()).
    bool Open();
    /// True when Open failed for want of a display.
    bool noDisplay() const { return m_noDisplay; }
    /// Runs frames until the engine is asked to quit and sends the quit event at the end;
    /// returns the exit code. While anything moves, frames are paced to the target frame
    /// rate (by vsync where the renderer has it); when a frame drew nothing new, the loop
    /// sleeps until the next input event or the next scheduled work (at most until the next
    /// whole second of the wall clock, for what polls it).
    int RunLoop();
    /// Runs `frames` frames of 1/60 s, writes the last one to `path` as PNG and returns the
    /// exit code (0 written, 1 failed).
    int RunScreenshot(const std::filesystem::path& path, int frames = 3);

    Engine& engine() { return *m_engine; }
    /// True when a sound device plays the game's audio (not the silent null backend).
    bool playsSound() const { return m_playsSound; }

private:
    AppOptions m_options;
    std::shared_ptr<SdlVideo> m_video;
    std::unique_ptr<Engine> m_engine;
    SdlPlatform* m_platform = nullptr;       // owned by the engine
    SdlRenderBackend* m_renderer = nullptr;  // owned by the engine
    bool m_playsSound = false;
    bool m_noDisplay = false;
};

/// Whether to open the sound device: always with a window; headless only when the
/// environment's SDL_AUDIODRIVER names a driver other than "dummy".
bool WantsSoundDevice(bool headless);

/// Hands `url` to the system's browser when its scheme is http, https, mailto or market;
/// other addresses (files, programs) are refused and logged.
bool OpenUrlInBrowser(const std::string& url);

}  // namespace lb::sdl
