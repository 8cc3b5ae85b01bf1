#include "engine/platform/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/log/StartupTrace.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/sdl/SdlAssetReader.h"
#include "engine/platform/sdl/SdlMixerBackend.h"
#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/ScreenCapture.h"
#include "engine/resources/Assets.h"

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

namespace {

/// Whether the environment names a display: X11's DISPLAY, WAYLAND_DISPLAY, or a video
/// driver asked for by SDL_VIDEODRIVER (a console's kmsdrm, say).
bool EnvironmentNamesADisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

}  // namespace

bool SdlApp::Open() {
    // Without a display SDL would open an invisible offscreen window; say so instead, before
    // the video drivers probe for one.
    if (!m_options.headless && !EnvironmentNamesADisplay()) {
        m_noDisplay = true;
        return false;
    }
    if (m_options.headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    VideoOptions vo;
    vo.width = m_options.width;
    vo.height = m_options.height;
    vo.software = m_options.headless;
    vo.renderer = m_options.renderer;
    vo.exactSize = m_options.headless;
    m_video = SdlVideo::Open(vo);
    StartupMark("video: window and renderer");
    if (!m_video)
        return false;
    if (!m_options.headless && m_video->noDisplay()) {
        m_noDisplay = true;
        m_video.reset();
        return false;
    }

    EngineConfig config = m_options.engine;
    const Vec2 out = m_video->OutputSize();
    config.screenWidth = int(out.x);
    config.screenHeight = int(out.y);
    float ddpi = 0;
    if (m_video->hasWindow() && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        config.dpi = ddpi;
    m_engine = std::make_unique<Engine>(config);
    StartupMark("engine: log, device, settings database, resources");
    Log::Info("Drawing with the " + m_video->rendererName() + " renderer at " +
              std::to_string(config.screenWidth) + "x" + std::to_string(config.screenHeight) +
              (m_video->rendererReason().empty() ? "" : ": " + m_video->rendererReason()) +
              (m_video->vsync() ? ", vsync" : ""));

    auto platform = std::make_unique<SdlPlatform>(m_video);
    m_platform = platform.get();
    m_engine->SetPlatform(std::move(platform));
    m_platform->SyncScreenSize(*m_engine);
    // Shipped files are read through SDL_RWops, as from an APK.
    m_engine->assets().SetReader(ReadThroughRWops);
    auto backend = std::make_unique<SdlRenderBackend>(m_video, m_engine->device().languageCode(),
                                                      &m_engine->assets());
    m_renderer = backend.get();
    m_engine->SetRenderBackend(std::move(backend));
    StartupMark("render backend: fonts, text measurer");
    if (WantsSoundDevice(m_options.headless)) {
        if (auto mixer = SdlMixerBackend::Open()) {
            m_engine->audio().SetBackend(std::move(mixer));
            m_playsSound = true;
        }
    }
    StartupMark("sound device");
    // A headless run (tests, bots) hands no link to the desktop: the game says it cannot open.
    if (!m_options.headless)
        m_engine->device().SetUrlOpener(OpenUrlInBrowser);
    m_engine->SetPictureDecoder(std::make_unique<SdlPictureDecoder>());
    if (m_options.start)
        m_options.start(*m_engine);
    return true;
}

namespace {

// The longest frame a running game is stepped by (a stall is not made up for at once).
constexpr double kMaxFrameSeconds = 0.1;

/// Seconds to just past the next whole second of the wall clock, where a clock shown in
/// whole seconds may change.
double SecondsToNextWallSecond() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return double(1000 - ms % 1000 + 2) / 1000.0;
}

/// Sleeps up to `seconds`, waking early for an input event (or, off screen where no event
/// comes, for a signal).
void WaitForEventOrTimeout(double seconds, bool hasEvents) {
    if (hasEvents) {
        SDL_WaitEventTimeout(nullptr, int(std::ceil(seconds * 1000)));
        return;
    }
    // One nanosleep, not restarted: a quit signal ends it.
    timespec ts{time_t(seconds), long((seconds - std::floor(seconds)) * 1e9)};
    nanosleep(&ts, nullptr);
}

}  // namespace

int SdlApp::RunLoop() {
    Engine& engine = *m_engine;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    auto since = [freq](Uint64 from) {
        return double(SDL_GetPerformanceCounter() - from) / double(freq);
    };
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool hasEvents = m_video->hasWindow() && driver && std::string(driver) != "offscreen";
    Uint64 last = SDL_GetPerformanceCounter();
    double longestStep = kMaxFrameSeconds;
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
            WaitForEventOrTimeout(0.25, hasEvents);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        // The frame's time is the real time since the last one: after a planned sleep all of
        // it (nothing was due before its end), otherwise at most kMaxFrameSeconds.
        const float dt = float(std::min(longestStep, since(last)));
        last = SDL_GetPerformanceCounter();
        engine.Step(dt);  // draws and presents through the render backend when anything changed
        longestStep = kMaxFrameSeconds;

        const double frameSeconds = 1.0 / std::max(1, engine.time().targetFrameRate);
        if (m_renderer && !m_renderer->lastFrameDrawn()) {
            // Nothing moved: sleep until an event or the next scheduled work.
            const double idle = std::min(engine.SecondsUntilNextWork(), SecondsToNextWallSecond());
            if (idle > frameSeconds) {
                WaitForEventOrTimeout(idle, hasEvents);
                longestStep = idle + kMaxFrameSeconds;
                continue;
            }
        }
        // Pace to the target frame rate; vsync usually does it already.
        const double spent = since(frameStart);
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
        StartupMark("frame " + std::to_string(i + 1));
    }
    const bool ok = ScreenCapture::CaptureToPng(path);
    StartupMark("PNG written");
    engine.SendQuit();
    if (!ok) {
        Log::Error("The screenshot could not be written: " + path.string());
        return 1;
    }
    Log::Info("Screenshot written: " + path.string());
    return 0;
}

}  // namespace lb::sdl
