#include "engine/platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/GpuPainter.h"
#include "engine/platform/sdl/PaintColours.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/platform/sdl/SoftwarePainter.h"
#include "engine/render/Lowering.h"

namespace lb::sdl {

namespace {
PixelRect ToPixels(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}
}  // namespace

std::unique_ptr<Painter> MakePainter(const SdlVideo& video, FontLibrary& fonts) {
    if (video.rendererName() == "software")
        return std::make_unique<SoftwarePainter>(video, fonts);
    return std::make_unique<GpuPainter>(video.renderer(), fonts);
}

DrawListRenderer::DrawListRenderer(std::unique_ptr<Painter> painter)
    : m_painter(std::move(painter)),
      m_boundsOf([this](const DrawCommand& cmd) { return m_painter->Bounds(cmd); }) {}

DrawListRenderer::~DrawListRenderer() = default;

bool DrawListRenderer::CoversCanvas(const DrawCommand& cmd) {
    if (cmd.kind != DrawCommand::Kind::Image || cmd.fillAmount < 1 || ToSdl(cmd.color).a != 255 ||
        !AxisAligned(cmd.world) || (cmd.sprite && !sprites().IsOpaque(*cmd.sprite)))
        return false;
    // The whole pixels an unturned image covers.
    const Rect& r = cmd.rect;
    const Vec2 tl = m_viewport.WorldToScreen(cmd.world.Apply({r.x, r.y + r.height}));
    const Vec2 br = m_viewport.WorldToScreen(cmd.world.Apply({r.x + r.width, r.y}));
    const long x0 = std::lround(tl.x), y0 = std::lround(tl.y);
    const long x1 = std::lround(br.x), y1 = std::lround(br.y);
    const SDL_Rect& canvas = m_canvas;
    return x1 - x0 <= 4096 && y1 - y0 <= 4096 && x0 <= canvas.x && y0 <= canvas.y &&
           x1 >= canvas.x + canvas.w && y1 >= canvas.y + canvas.h;
}

bool DrawListRenderer::FirstCoversCanvas(const DrawList& list) {
    const auto first = std::find_if(list.commands.begin(), list.commands.end(),
                                    [](const DrawCommand& c) { return c.color.a > 0; });
    return first != list.commands.end() && CoversCanvas(*first);
}

bool DrawListRenderer::Begin(const DrawList& list, Vec2 outputSize) {
    m_viewport.screen = outputSize;
    m_viewport.reference = list.viewSize;
    m_painter->Begin(m_viewport);
    m_target = nullptr;
    if (list.viewSize.x <= 0 || list.viewSize.y <= 0 || outputSize.x < 1 || outputSize.y < 1)
        return false;
    // The canvas area: the canvas scaled to fit, centred (it fills the screen when its shape
    // matches, as root canvases do).
    const float s = m_viewport.scale();
    const Vec2 size = list.viewSize * s;
    m_canvas = {int(std::lround((outputSize.x - size.x) / 2)),
                int(std::lround((outputSize.y - size.y) / 2)), int(std::lround(size.x)),
                int(std::lround(size.y))};
    m_target = m_painter->surface();
    return true;
}

void DrawListRenderer::Draw(const DrawList& list, Vec2 outputSize) {
    const SDL_Color clear = ToSdl(list.clearColor);
    if (!Begin(list, outputSize)) {
        m_painter->Clear({0, 0, 0, 255});
        return;
    }
    const SDL_Rect canvas = m_canvas;
    // Clear to the canvas colour, then paint the bars (usually thin or none), which take the
    // frame's clear colour (the background's deepest tone). A first image that hides the
    // whole canvas (a background) makes the clear needless.
    if (!m_painter->WholePixelImages() || !FirstCoversCanvas(list))
        m_painter->Clear(clear);
    const int ow = int(outputSize.x), oh = int(outputSize.y);
    const SDL_Rect bars[4] = {{0, 0, ow, canvas.y},
                              {0, canvas.y + canvas.h, ow, oh - canvas.y - canvas.h},
                              {0, 0, canvas.x, oh},
                              {canvas.x + canvas.w, 0, ow - canvas.x - canvas.w, oh}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            m_painter->Fill(bar, clear);
    m_painter->Clip(&canvas);
    // The static layer first (the list's leading commands that stood still); where the
    // painter's pixels stay it is kept as a picture for the frames that only draw what
    // changed (the planner says which commands and when).
    const bool still = m_planner.PlanWhole(list, m_target != nullptr);
    const auto& commands = list.commands;
    const size_t layer = m_planner.staticCount();
    if (m_target)
        sprites().StartKeeping();
    for (size_t k = 0; k < layer; ++k)
        m_painter->Paint(commands[k]);
    sprites().StopKeeping();
    if (m_target && FitStatic()) {
        if (still) {
            m_painter->Finish();
            if (m_static.Keep(m_target, m_canvas))
                m_planner.KeptAll(ToPixels(m_canvas));
            else
                m_planner.ForgetPicture();
        } else {
            m_planner.ForgetPicture();
        }
    }
    for (size_t k = layer; k < commands.size(); ++k)
        m_painter->Paint(commands[k]);
    m_painter->Finish();
    m_painter->Clip(nullptr);
}

bool DrawListRenderer::FitStatic() {
    bool remade = false;
    const bool fits = m_static.Fit(m_target, remade);
    if (remade)
        m_planner.ResetPicture(m_target->w, m_target->h);
    return fits;
}

bool DrawListRenderer::DrawChanges(const DrawList& list, const DrawList& shown, Vec2 outputSize,
                                   std::vector<SDL_Rect>& dirty) {
    dirty.clear();
    if (list.viewSize != shown.viewSize || !(list.clearColor == shown.clearColor) ||
        !Begin(list, outputSize) || !m_target) {
        Draw(list, outputSize);
        return false;
    }
    // The kept static layer serves where it holds what the list has. Where it does not (the
    // layer changed: the board shakes, fades), the changed parts draw it afresh and keep it.
    if (!FitStatic() || !m_planner.PlanChanges(list, shown, ToPixels(m_canvas), m_boundsOf)) {
        Draw(list, outputSize);
        return false;
    }
    // Each part: the kept static layer, or (afresh) the clear colour and the static commands
    // reaching into it, which the picture then keeps. Then every other command that reaches
    // into it, back to front, clipped to it.
    const auto& now = list.commands;
    const size_t layer = m_planner.staticCount();
    const std::vector<PixelRect>& bounds = m_planner.bounds();
    const bool covered = m_painter->WholePixelImages() && FirstCoversCanvas(list);
    const SDL_Color clear = ToSdl(list.clearColor);
    for (const FramePlanner::Part& part : m_planner.parts()) {
        const PixelRect& p = part.rect;
        const SDL_Rect r{p.x, p.y, p.w, p.h};
        m_painter->Clip(&r);
        if (part.afresh) {
            if (!covered)
                m_painter->Fill(r, clear);
            sprites().ResumeKeeping();
            for (size_t k = 0; k < layer; ++k)
                if (bounds[k].Intersects(p))
                    m_painter->Paint(now[k]);
            sprites().StopKeeping();
            m_painter->Finish();
            if (!m_static.Keep(m_target, r))
                m_planner.NotKept(p);
        } else {
            m_painter->Finish();
            m_static.Show(m_target, r);
        }
        for (size_t k = layer; k < now.size(); ++k)
            if (bounds[k].Intersects(p))
                m_painter->Paint(now[k]);
        m_painter->Finish();
        dirty.push_back(r);
    }
    m_painter->Clip(nullptr);
    return true;
}

void DrawListRenderer::EndFrame() {
    sprites().EndFrame();
    texts().EndFrame();
}

void DrawListRenderer::ClearCaches() {
    sprites().Clear();
    texts().Clear();
}

size_t DrawListRenderer::ReleaseCaches() {
    // The next frame remakes the picture, which then holds nothing (see FitStatic).
    return sprites().Release() + texts().Release() + m_static.Release();
}

}  // namespace lb::sdl
