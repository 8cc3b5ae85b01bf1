#include "engine/platform/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/sdl/SdlMixerBackend.h"
#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/ScreenCapture.h"

namespace lb::sdl {

bool OpenUrlInBrowser(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "market") {
        Log::Warning("Refused to open an address that is not a web, mail or store link");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("The address could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool WantsSoundDevice(bool headless) {
    if (!headless)
        return true;
    // Headless runs play silently unless SDL_AUDIODRIVER names a driver that keeps the sound
    // (for example "disk", which writes the mixed samples to a file). "dummy" discards it.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && *driver && std::string_view(driver) != "dummy";
}

SdlApp::SdlApp(AppOptions options) : m_options(std::move(options)) {}

SdlApp::~SdlApp() {
    m_engine.reset();  // before the window its backends draw into
    m_video.reset();
}

bool SdlApp::Open() {
    if (m_options.headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    VideoOptions vo;
    vo.width = m_options.width;
    vo.height = m_options.height;
    vo.software = m_options.headless;
    vo.exactSize = m_options.headless;
    m_video = SdlVideo::Open(vo);
    if (!m_video)
        return false;

    EngineConfig config = m_options.engine;
    const Vec2 out = m_video->OutputSize();
    config.screenWidth = int(out.x);
    config.screenHeight = int(out.y);
    float ddpi = 0;
    if (m_video->hasWindow() && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        config.dpi = ddpi;
    m_engine = std::make_unique<Engine>(config);
    Log::Info("Drawing with the " + m_video->rendererName() + " renderer at " +
              std::to_string(config.screenWidth) + "x" + std::to_string(config.screenHeight));

    auto platform = std::make_unique<SdlPlatform>(m_video);
    m_platform = platform.get();
    m_engine->SetPlatform(std::move(platform));
    m_platform->SyncScreenSize(*m_engine);
    m_engine->SetRenderBackend(
        std::make_unique<SdlRenderBackend>(m_video, m_engine->device().languageCode()));
    if (WantsSoundDevice(m_options.headless)) {
        if (auto mixer = SdlMixerBackend::Open()) {
            m_engine->audio().SetBackend(std::move(mixer));
            m_playsSound = true;
        }
    }
    m_engine->device().SetUrlOpener(OpenUrlInBrowser);
    m_engine->SetPictureDecoder(std::make_unique<SdlPictureDecoder>());
    if (m_options.start)
        m_options.start(*m_engine);
    return true;
}

int SdlApp::RunLoop() {
    Engine& engine = *m_engine;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine.quitRequested()) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        engine.platform()->PumpEvents(engine);
        // SIGTERM and SIGINT end the loop here, between frames, as the window's close does.
        if (QuitSignals::Received())
            engine.RequestQuit();
        if (engine.quitRequested())
            break;
        if (!m_platform->visible()) {
            // Minimised or hidden: nothing is drawn; wake for the next event.
            SDL_WaitEventTimeout(nullptr, 250);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(0.1f, float(double(now - last) / double(freq)));
        last = now;
        engine.Step(dt);  // draws and presents through the render backend
        // Pace to the target frame rate; vsync usually does it already.
        const int fps = std::max(1, engine.time().targetFrameRate);
        const double frameSeconds = 1.0 / fps;
        const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(freq);
        if (spent < frameSeconds - 0.001)
            SDL_Delay(Uint32((frameSeconds - spent) * 1000));
    }
    engine.SendQuit();
    return 0;
}

int SdlApp::RunScreenshot(const std::filesystem::path& path, int frames) {
    Engine& engine = *m_engine;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.platform()->PumpEvents(engine);
        engine.Step(1.0f / 60);
    }
    const bool ok = ScreenCapture::CaptureToPng(path);
    engine.SendQuit();
    if (!ok) {
        Log::Error("The screenshot could not be written: " + path.string());
        return 1;
    }
    Log::Info("Screenshot written: " + path.string());
    return 0;
}

}  // namespace lb::sdl
