/*
 * Opens the window, chooses the renderer that draws into it and shows finished frames. Open works
 * down a ladder: a window with the renderer PickRenderer finds, then a software renderer on a
 * memory surface, then null. Each step records what it acquired in the object, so the destructor
 * can undo a partly finished Open as well as a complete one. The automatic choice avoids GL where
 * it would rasterise on the CPU, first by looking for a device and then by the GL driver's name.
 */
#include "engine/platform/sdl/SdlVideo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/log/Log.h"

namespace lb::sdl {

namespace {
/// Shrinks a window size to the desktop's usable area, keeping its proportions.
void FitToDisplay(int& w, int& h) {
    // Leaves the size alone when the first display's bounds cannot be had.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // The 1.0 in the minimum means a window is never enlarged. A 540 x 960 window on a usable area
    // of 1280 x 720 gets k = 0.75 and becomes 405 x 720.
    const float k = std::min({1.0f, float(usable.w) / float(w), float(usable.h) / float(h)});
    w = std::max(1, int(std::lround(float(w) * k)));
    h = std::max(1, int(std::lround(float(h) * k)));
}
}  // namespace

// Compares in lower case, so "Software Rasterizer" matches too. An empty name counts as not
// software, which keeps the GL renderer when its name could not be read.
bool IsSoftwareGlDriver(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // std::tolower is undefined for negative values, hence the cast through unsigned char.
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

namespace {
/// The GL_RENDERER string of the renderer's current GL context, or empty.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Looked up at run time, so the program needs no link to a GL library. The call needs a
    // current GL context, which is why PickRenderer asks only after an "opengl" renderer was
    // created.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

bool HasGpuDevice() {
    // Mesa's hardware drivers open a DRI render node or card; NVIDIA's own driver its device.
    std::error_code ec;
    // With the error code, a missing /dev/dri gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a prefix test: "renderD128" and "card0" pass, "by-path" does
        // not.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0)
            return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

namespace {
/// Whether the automatic choice takes SDL's software renderer without trying GL: with no GPU
/// device GL can only rasterise on the CPU, and making its context costs tens of
/// milliseconds at start-up.
bool SoftwareWithoutTryingGl(const VideoOptions& options) {
    // An explicit Gpu choice does not stop here and still tries an accelerated renderer.
    return options.renderer == RendererChoice::Auto && !HasGpuDevice();
}
}  // namespace

// Sets m_renderer and the reason for it. m_renderer can still be null afterwards; Open checks for
// that and falls back to memory.
void SdlVideo::PickRenderer(const VideoOptions& options) {
    auto software = [&](std::string why) {
        // Open sets this hint only when software was requested, so the automatic fallbacks need it
        // set here, before the renderer is created.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        m_reason = std::move(why);
    };
    if (options.software || options.renderer == RendererChoice::Software) {
        software(options.software ? "drawing off screen" : "asked for");
        return;
    }
    if (SoftwareWithoutTryingGl(options)) {
        software("no GPU device (/dev/dri), so the GL driver draws in software");
        return;
    }
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_renderer = SDL_CreateRenderer(m_window, -1, flags);
    if (!m_renderer) {
        // The error text is built before the lambda runs, since its own SDL calls could replace
        // it.
        software(std::string("no GPU renderer: ") + SDL_GetError());
        return;
    }
    m_reason = options.renderer == RendererChoice::Gpu ? "asked for" : "a GPU driver";
    const std::string name = rendererName();
    // The prefix also covers names such as "opengles2"; other drivers have no GL string to
    // inspect.
    if (name.rfind("opengl", 0) != 0)
        return;
    const std::string gl = GlRendererName();
    if (!gl.empty())
        m_reason += " (" + gl + ")";
    if (options.renderer == RendererChoice::Auto && IsSoftwareGlDriver(gl)) {
        // The GL driver rasterises on the CPU: SDL's own software renderer draws this game
        // faster and copies straight into the window.
        SDL_DestroyRenderer(m_renderer);
        // SDL allows one renderer per window, so the GL one had to go before the software one is
        // made. Null also lets the check below tell whether the replacement worked.
        m_renderer = nullptr;
        software("the GL driver draws in software (" + gl + ")");
        if (!m_renderer) {
            m_renderer = SDL_CreateRenderer(m_window, -1, flags);
            m_reason = "the software renderer failed; GL (" + gl + ")";
        }
    }
}

// The constructor is private, which rules out std::make_shared. On a null return the shared
// pointer's destructor releases whatever was opened so far.
std::shared_ptr<SdlVideo> SdlVideo::Open(const VideoOptions& options) {
    std::shared_ptr<SdlVideo> v(new SdlVideo());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Software drawing goes straight to the window's pixels, not through a GL texture.
    if (options.software || options.renderer == RendererChoice::Software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        v->m_videoInit = true;
        int w = options.width, h = options.height;
        if (!options.exactSize)
            FitToDisplay(w, h);
        v->m_window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!v->m_window)
            Log::Warning(std::string("Window failed to open: ") + SDL_GetError());
    } else {
        Log::Warning(std::string("Video failed to start, drawing off screen: ") + SDL_GetError());
        // Without video, the event subsystem alone still provides a working queue; its own flag
        // tells the destructor which subsystem to quit.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0)
            v->m_eventsInit = true;
    }

    if (v->m_window) {
        v->PickRenderer(options);
        if (!v->m_renderer) {
            Log::Warning(std::string("Window renderer failed, drawing off screen: ") +
                         SDL_GetError());
            SDL_DestroyWindow(v->m_window);
            // Null makes hasWindow false and keeps the destructor from destroying the window
            // twice.
            v->m_window = nullptr;
        }
    }
    // The memory surface takes the size from the options, not the one fitted to the desktop.
    if (!v->m_renderer) {
        v->m_surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
        if (v->m_surface)
            v->m_renderer = SDL_CreateSoftwareRenderer(v->m_surface);
        if (!v->m_renderer) {
            Log::Error(std::string("No renderer could be created: ") + SDL_GetError());
            return nullptr;
        }
    }
    // Vsync is read back from the renderer because it was only requested, and the software paths
    // do not request it.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(v->m_renderer, &info) == 0)
        v->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return v;
}

// A screenless driver counts as no display only if SDL chose it itself: "offscreen" with
// SDL_VIDEODRIVER unset gives true, with SDL_VIDEODRIVER=offscreen false.
bool SdlVideo::noDisplay() const {
    const char* driver = m_videoInit ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || !m_window)
        return true;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy")
        return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || name != asked;
}

// The renderer goes first because it draws into the window or the surface; the subsystems go last,
// once nothing made from them remains.
SdlVideo::~SdlVideo() {
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    if (m_videoInit)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (m_eventsInit)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::string SdlVideo::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) != 0 || !info.name)
        return "";
    return info.name;
}

Vec2 SdlVideo::OutputSize() const {
    int w = 0, h = 0;
    // Without a surface to ask, a failed query leaves 0 x 0, which ReadPixels in the render
    // backend rejects.
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 && m_surface) {
        w = m_surface->w, h = m_surface->h;
    }
    return {float(w), float(h)};
}

// A 540 x 960 window with a 1080 x 1920 output gives {2, 2}. No window, or one without area, gives
// {1, 1} and so avoids a division by zero.
Vec2 SdlVideo::PixelScale() const {
    if (!m_window)
        return {1, 1};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const Vec2 out = OutputSize();
    if (ww <= 0 || wh <= 0)
        return {1, 1};
    return {out.x / float(ww), out.y / float(wh)};
}

void SdlVideo::Present() {
    SDL_RenderPresent(m_renderer);
}

void SdlVideo::PresentRects(const std::vector<SDL_Rect>& rects) {
    // Only the software renderer keeps its pixels in the window surface. A render target set on
    // the renderer also means the full present.
    if (!m_window || rendererName() != "software" || SDL_GetRenderTarget(m_renderer)) {
        Present();
        return;
    }
    // SDL queues draw commands; they must reach the surface before its pixels are copied to the
    // window.
    SDL_RenderFlush(m_renderer);
    // An empty list copies nothing, as the window is already up to date. If the partial copy
    // fails, the whole surface is tried.
    if (!rects.empty() &&
        SDL_UpdateWindowSurfaceRects(m_window, rects.data(), int(rects.size())) != 0)
        SDL_UpdateWindowSurface(m_window);
}

}  // namespace lb::sdl
