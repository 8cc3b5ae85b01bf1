#include "engine/platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/render/Lowering.h"

namespace lb::sdl {

namespace {

uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

/// A grey amount as a byte in steps of four (fully grey stays 255): a greying fade then bakes
/// a quarter as many looks, with no step that shows.
uint8_t GreySteps(float grey) {
    const uint8_t b = Byte(grey);
    return b >= 254 ? uint8_t(255) : uint8_t(b & ~3);
}

PixelRect ToPixels(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

uint32_t TintKey(SDL_Color c) {
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts, bool oneToOne)
    : m_renderer(renderer),
      m_sprites(renderer),
      m_texts(renderer, fonts),
      m_oneToOne(oneToOne),
      m_boundsOf([this](const DrawCommand& cmd) { return Bounds(cmd); }) {
    // The software renderer draws into the window's surface: textures in its format are
    // copied by plain row copies, and translucent pictures can be blended onto it directly.
    m_window = oneToOne ? SDL_RenderGetWindow(renderer) : nullptr;
    if (m_window)
        if (SDL_Surface* surface = SDL_GetWindowSurface(m_window)) {
            m_sprites.SetTargetFormat(surface->format->format);
            m_texts.SetBlendable(true);
        }
}

DrawListRenderer::~DrawListRenderer() = default;

bool DrawListRenderer::BlitDirect(const BlendSurfaces& surfaces, SDL_Rect src, SDL_Rect dst) {
    if (!surfaces.coded || !m_target)
        return false;
    // What the renderer has queued goes first; then the same pixels get the blend, clipped
    // to the canvas as the renderer's own drawing is.
    SDL_RenderFlush(m_renderer);
    SDL_SetClipRect(m_target, &m_clip);
    // Rows above, inside and below the opaque band: the band is copied, the rest blended.
    const int top = surfaces.band ? surfaces.bandTop : src.y + src.h;
    const int below = surfaces.band ? surfaces.bandTop + surfaces.band->h : top;
    const int end = src.y + src.h;
    const struct {
        SDL_Surface* from;
        int y0, y1, shift;
    } pieces[3] = {{surfaces.coded, src.y, std::min(end, top), 0},
                   {surfaces.band, std::max(src.y, top), std::min(end, below), top},
                   {surfaces.coded, std::max(src.y, below), end, 0}};
    for (const auto& p : pieces) {
        if (!p.from || p.y1 <= p.y0)
            continue;
        SDL_Rect s{src.x, p.y0 - p.shift, src.w, p.y1 - p.y0};
        SDL_Rect d{dst.x, dst.y + (p.y0 - src.y), src.w, p.y1 - p.y0};
        if (SDL_BlitSurface(p.from, &s, m_target, &d) != 0)
            return false;
    }
    return true;
}

bool DrawListRenderer::CoversCanvas(const DrawCommand& cmd, const SDL_Rect& canvas) {
    if (cmd.kind != DrawCommand::Kind::Image || cmd.fillAmount < 1 || ToSdl(cmd.color).a != 255 ||
        !AxisAligned(cmd.world) || (cmd.sprite && !m_sprites.IsOpaque(*cmd.sprite)))
        return false;
    // The whole pixels DrawImageOneToOne covers.
    const Rect& r = cmd.rect;
    const Vec2 tl = m_viewport.WorldToScreen(cmd.world.Apply({r.x, r.y + r.height}));
    const Vec2 br = m_viewport.WorldToScreen(cmd.world.Apply({r.x + r.width, r.y}));
    const long x0 = std::lround(tl.x), y0 = std::lround(tl.y);
    const long x1 = std::lround(br.x), y1 = std::lround(br.y);
    return x1 - x0 <= 4096 && y1 - y0 <= 4096 && x0 <= canvas.x && y0 <= canvas.y &&
           x1 >= canvas.x + canvas.w && y1 >= canvas.y + canvas.h;
}

bool DrawListRenderer::Begin(const DrawList& list, Vec2 outputSize) {
    m_viewport.screen = outputSize;
    m_viewport.reference = list.viewSize;
    m_counts = {};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    m_target = nullptr;
    m_blendable = false;
    if (list.viewSize.x <= 0 || list.viewSize.y <= 0 || outputSize.x < 1 || outputSize.y < 1)
        return false;
    // The canvas area: the canvas scaled to fit, centred (it fills the screen when its shape
    // matches, as root canvases do).
    const float s = m_viewport.scale();
    const Vec2 size = list.viewSize * s;
    m_canvas = {int(std::lround((outputSize.x - size.x) / 2)),
                int(std::lround((outputSize.y - size.y) / 2)), int(std::lround(size.x)),
                int(std::lround(size.y))};
    m_clip = m_canvas;
    const int ow = int(outputSize.x), oh = int(outputSize.y);
    if (m_oneToOne && m_window && SDL_RenderGetWindow(m_renderer) == m_window &&
        !SDL_GetRenderTarget(m_renderer)) {
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        if (surface && surface->w == ow && surface->h == oh)
            m_target = surface;
    }
    m_blendable = CanBlendOnto(m_target);
    return true;
}

void DrawListRenderer::Draw(const DrawList& list, Vec2 outputSize) {
    const SDL_Color clear = ToSdl(list.clearColor);
    if (!Begin(list, outputSize)) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        Counted(nullptr);
        SDL_RenderClear(m_renderer);
        return;
    }
    const SDL_Rect canvas = m_canvas;
    // Clear to the canvas colour, then paint the bars (usually thin or none), which take the
    // frame's clear colour (the background's deepest tone). A first image that hides the
    // whole canvas (a background) makes the clear needless.
    if (!m_oneToOne || !FirstCoversCanvas(list)) {  // (a first static layer command covers)
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, 255);
        Counted(nullptr);
        SDL_RenderClear(m_renderer);
    }
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, 255);
    const int ow = int(outputSize.x), oh = int(outputSize.y);
    const SDL_Rect bars[4] = {{0, 0, ow, canvas.y},
                              {0, canvas.y + canvas.h, ow, oh - canvas.y - canvas.h},
                              {0, 0, canvas.x, oh},
                              {canvas.x + canvas.w, 0, ow - canvas.x - canvas.w, oh}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) {
            Counted(nullptr);
            SDL_RenderFillRect(m_renderer, &bar);
        }
    SDL_RenderSetClipRect(m_renderer, &canvas);
    // The static layer under everything else; on the software renderer's window it is kept
    // as a picture for the frames that only draw what changed (the planner says when).
    const bool still = m_planner.PlanWhole(list, m_target != nullptr);
    if (m_target)
        m_sprites.StartKeeping();
    for (const DrawCommand& cmd : list.commands)
        if (cmd.staticLayer)
            DrawCommandNow(cmd);
    m_sprites.StopKeeping();
    if (m_target && FitStatic()) {
        if (still) {
            SDL_RenderFlush(m_renderer);
            if (m_static.Keep(m_target, m_canvas))
                m_planner.KeptAll(ToPixels(m_canvas));
            else
                m_planner.ForgetPicture();
        } else {
            m_planner.ForgetPicture();
        }
    }
    for (const DrawCommand& cmd : list.commands)
        if (!cmd.staticLayer)
            DrawCommandNow(cmd);
    Flush();
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void DrawListRenderer::Counted(SDL_Texture* texture) {
    if (m_counts.drawCalls > 0 && texture != m_lastTexture)
        ++m_counts.textureSwitches;
    ++m_counts.drawCalls;
    m_lastTexture = texture;
}

bool DrawListRenderer::FitStatic() {
    bool remade = false;
    const bool fits = m_static.Fit(m_target, remade);
    if (remade)
        m_planner.ResetPicture(m_target->w, m_target->h);
    return fits;
}

bool DrawListRenderer::FirstCoversCanvas(const DrawList& list) {
    // The first command drawn: the static layer's first, else the list's first.
    auto first = std::find_if(list.commands.begin(), list.commands.end(),
                              [](const DrawCommand& c) { return c.color.a > 0 && c.staticLayer; });
    if (first == list.commands.end())
        first = std::find_if(list.commands.begin(), list.commands.end(),
                             [](const DrawCommand& c) { return c.color.a > 0; });
    return first != list.commands.end() && CoversCanvas(*first, m_canvas);
}

bool DrawListRenderer::DrawsNothing(const DrawCommand& cmd) {
    return cmd.color.a <= 0 ||
           (cmd.kind == DrawCommand::Kind::Image && cmd.sprite && m_sprites.IsClear(*cmd.sprite));
}

void DrawListRenderer::DrawCommandNow(const DrawCommand& cmd) {
    if (DrawsNothing(cmd))
        return;
    if (cmd.kind == DrawCommand::Kind::Image) {
        DrawImage(cmd);
    } else {
        DrawText(cmd);
    }
}

PixelRect DrawListRenderer::Bounds(const DrawCommand& cmd) {
    if (DrawsNothing(cmd))
        return {};
    Rect local = cmd.rect;
    if (cmd.kind == DrawCommand::Kind::Text) {
        LocalQuad q;
        if (!PlaceText(cmd, q))
            return {};
        local = q.local;
    }
    return PixelBounds(m_viewport, cmd.world, local);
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
    const std::vector<PixelRect>& bounds = m_planner.bounds();
    const bool covered = FirstCoversCanvas(list);
    const SDL_Color clear = ToSdl(list.clearColor);
    for (const FramePlanner::Part& part : m_planner.parts()) {
        const PixelRect& p = part.rect;
        SDL_Rect r{p.x, p.y, p.w, p.h};
        m_clip = r;
        SDL_RenderSetClipRect(m_renderer, &r);
        if (part.afresh) {
            if (!covered) {
                SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, 255);
                Counted(nullptr);
                SDL_RenderFillRect(m_renderer, &r);
            }
            m_sprites.ResumeKeeping();
            for (size_t k = 0; k < now.size(); ++k)
                if (now[k].staticLayer && bounds[k].Intersects(p))
                    DrawCommandNow(now[k]);
            m_sprites.StopKeeping();
            SDL_RenderFlush(m_renderer);
            if (!m_static.Keep(m_target, r))
                m_planner.NotKept(p);
        } else {
            SDL_RenderFlush(m_renderer);
            m_static.Show(m_target, r);
        }
        for (size_t k = 0; k < now.size(); ++k)
            if (!now[k].staticLayer && bounds[k].Intersects(p))
                DrawCommandNow(now[k]);
        Flush();
        dirty.push_back(r);
    }
    m_clip = m_canvas;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetClipRect(m_target, nullptr);
    return true;
}

void DrawListRenderer::EndFrame() {
    m_sprites.EndFrame();
    m_texts.EndFrame();
}

void DrawListRenderer::ClearCaches() {
    m_sprites.Clear();
    m_texts.Clear();
}

size_t DrawListRenderer::ReleaseCaches() {
    // The next frame remakes the picture, which then holds nothing (see FitStatic).
    return m_sprites.Release() + m_texts.Release() + m_static.Release();
}

void DrawListRenderer::Submit(const DrawCommand& cmd, const std::vector<LocalQuad>& quads,
                              const AtlasPlace& place, SDL_Color color, SDL_BlendMode mode) {
    SDL_Texture* texture = place.texture;
    if (quads.empty())
        return;
    // Unturned nine-slices go on whole pixels: the pieces then share their edges exactly,
    // with no gap or double-blended line between them.
    const bool snap = cmd.sliced && AxisAligned(cmd.world);
    // Quads that follow with the same texture and blend go to SDL in one call (the GPU
    // painter draws nothing else in between); the software painter sends each at once, as
    // its own drawing onto the window surface comes between.
    if (!m_indices.empty() && (texture != m_batchTexture || mode != m_batchMode))
        Flush();
    m_batchTexture = texture;
    m_batchMode = mode;
    for (const LocalQuad& q : quads) {
        const Vec2 corners[4] = {{q.local.x, q.local.y + q.local.height},
                                 {q.local.x + q.local.width, q.local.y + q.local.height},
                                 {q.local.x + q.local.width, q.local.y},
                                 {q.local.x, q.local.y}};
        // The quad's corners in the picture, mapped to where it lies in the texture.
        const float ku = place.u1 - place.u0, kv = place.v1 - place.v0;
        const float a0 = place.u0 + q.u0 * ku, a1 = place.u0 + q.u1 * ku;
        const float b0 = place.v0 + q.vTop * kv, b1 = place.v0 + q.vBottom * kv;
        const float us[4] = {a0, a1, a1, a0};
        const float vs[4] = {b0, b0, b1, b1};
        const int base = int(m_vertices.size());
        for (int i = 0; i < 4; ++i) {
            Vec2 p = m_viewport.WorldToScreen(cmd.world.Apply(corners[i]));
            if (snap)
                p = {std::round(p.x), std::round(p.y)};
            m_vertices.push_back({{p.x, p.y}, color, {us[i], vs[i]}});
        }
        for (int i : {0, 1, 2, 0, 2, 3})
            m_indices.push_back(base + i);
    }
    if (m_oneToOne)
        Flush();
}

void DrawListRenderer::Flush() {
    if (m_indices.empty())
        return;
    if (m_batchTexture) {
        SDL_SetTextureColorMod(m_batchTexture, 255, 255, 255);  // the vertex colour tints
        SDL_SetTextureAlphaMod(m_batchTexture, 255);
        SDL_SetTextureBlendMode(m_batchTexture, m_batchMode);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, m_batchMode);
    }
    Counted(m_batchTexture);
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(), int(m_vertices.size()),
                       m_indices.data(), int(m_indices.size()));
    m_vertices.clear();
    m_indices.clear();
}

void DrawListRenderer::DrawImage(const DrawCommand& cmd) {
    if (cmd.fillAmount <= 0 || cmd.rect.width <= 0 || cmd.rect.height <= 0)
        return;
    const float grey = std::clamp(cmd.grayscale, 0.0f, 1.0f);
    // Turned pictures are sampled on the fly too: turns are nearly always animated (shards,
    // spinners), and a copy per angle would be made every frame. So are large magnified
    // ones that move over the static layer (a card popping in): a copy of those costs more
    // than the frames they are drawn in.
    if ((cmd.resizing || !AxisAligned(cmd.world) || LargeMagnified(cmd)) && SamplesResizing() &&
        DrawImageResizing(cmd, grey))
        return;
    if (m_oneToOne && DrawImageOneToOne(cmd, grey))
        return;
    LowerImage(cmd, /*filtered=*/!m_oneToOne, m_quads);
    const Sprite* sprite = cmd.sprite.get();
    if (!sprite) {
        // A solid rectangle: the grey blend is the same mix of its one colour.
        Submit(cmd, m_quads, {}, ToSdl(Greyed(cmd.color, grey)), SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_Color tint = ToSdl(cmd.color);
    // The GPU painter takes small pictures from the shared atlas pages, so that runs of
    // different pictures go to SDL in one call; anything else has a texture of its own.
    using Variant = SpriteTextures::Variant;
    AtlasPlace colour, greyed, sil;
    auto fetch = [&](Variant v, uint32_t key, AtlasPlace& place) {
        if (!m_oneToOne)
            place = m_sprites.InAtlas(*sprite, v, key);
        if (!place.texture)
            place = {m_sprites.Get(*sprite, v, key)};
        return place.texture != nullptr;
    };
    if (grey <= 0) {
        if (fetch(Variant::Colour, 0, colour))
            Submit(cmd, m_quads, colour, tint, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!fetch(Variant::Grey, TintKey(tint), greyed))
        return;
    const SDL_Color white{255, 255, 255, tint.a};
    if (grey >= 1) {
        Submit(cmd, m_quads, greyed, white, SDL_BLENDMODE_BLEND);
        return;
    }
    // Partly grey, exactly: out = dst (1 - a) + a ((1 - g) colour + g grey), with a the
    // pixel's alpha. The silhouette multiplies the destination by (1 - a); the colour and
    // the grey copies are then added with weights (1 - g) and g.
    if (!fetch(Variant::Colour, 0, colour) || !fetch(Variant::Silhouette, 0, sil))
        return;
    Submit(cmd, m_quads, sil, {0, 0, 0, tint.a}, SDL_BLENDMODE_MUL);
    SDL_Color c = tint;
    c.a = Byte(cmd.color.a * (1 - grey));
    Submit(cmd, m_quads, colour, c, SDL_BLENDMODE_ADD);
    SDL_Color g = white;
    g.a = Byte(cmd.color.a * grey);
    Submit(cmd, m_quads, greyed, g, SDL_BLENDMODE_ADD);
}

bool DrawListRenderer::LargeMagnified(const DrawCommand& cmd) const {
    const Sprite* sprite = cmd.sprite.get();
    if (!sprite || cmd.sliced || cmd.staticLayer)
        return false;
    const Vec2 axes = cmd.world.ScaleFactors();
    const float w = cmd.rect.width * axes.x * m_viewport.scale();
    const float h = cmd.rect.height * axes.y * m_viewport.scale();
    // Not screen-sized ones (a screen's own background fading): copied once, they are copied
    // far faster than they are sampled.
    const float canvas = float(m_canvas.w) * float(m_canvas.h);
    return w > float(sprite->width) && h > float(sprite->height) && w * h > 256.0f * 256.0f &&
           w * h * 4 <= canvas;
}

bool DrawListRenderer::DrawImageResizing(const DrawCommand& cmd, float grey) {
    const Sprite* sprite = cmd.sprite.get();
    if (!sprite)
        return false;  // a solid rectangle costs the same at any size
    const Affine2& m = cmd.world;
    const Vec2 axes = m.ScaleFactors();
    if (axes.x <= 0 || axes.y <= 0 || m.a * m.d - m.b * m.c <= 0)
        return false;
    const bool sliced = Sliced(cmd);
    if (sliced && !AxisAligned(m))
        return false;
    // Sampled from the smallest halving still at least the size on screen (nine-slices from
    // their own pixels, so that the borders keep their places).
    const float s = m_viewport.scale();
    const int w = int(std::ceil(cmd.rect.width * axes.x * s));
    const int h = int(std::ceil(cmd.rect.height * axes.y * s));
    const PremulPixels pixels =
        sliced ? m_sprites.Premultiplied(*sprite) : m_sprites.Premultiplied(*sprite, w, h);
    if (!pixels.data)
        return true;
    const SDL_Color tint = ToSdl(cmd.color);
    const BlendPaint paint{tint.r, tint.g, tint.b, tint.a, uint16_t(std::lround(grey * 256))};
    BlendLocal(pixels, m, cmd.rect, paint, std::clamp(cmd.fillAmount, 0.0f, 1.0f),
               sliced ? sprite : nullptr);
    return true;
}

void DrawListRenderer::BlendLocal(const PremulPixels& pixels, const Affine2& world,
                                  const Rect& local, const BlendPaint& paint, float fill,
                                  const Sprite* sliced) {
    // What the renderer has queued goes first.
    SDL_RenderFlush(m_renderer);
    const Rect& r = local;
    if (AxisAligned(world)) {
        // Whole pixels, as copies are placed: adjacent pictures share their edges.
        const PixelRect box = WholePixels(m_viewport, world, r);
        const SDL_Rect dst{box.x, box.y, box.w, box.h};
        const int fillW = int(std::lround(float(dst.w) * fill));
        if (!sliced) {
            BlendStretched(m_target, m_clip, pixels, dst, fillW, paint);
            return;
        }
        int to[4];  // left, bottom, right, top, as the copies slice
        WholePixelBorders(m_viewport, world, r, *sliced, box, to);
        BlendStretched(m_target, m_clip, pixels, dst, fillW, paint, sliced->border, to);
        return;
    }
    // Turned: each window pixel maps back through the screen, the world map and the rect to
    // the picture's pixels.
    const float s = m_viewport.scale();
    const Affine2 screen{s, 0, 0, -s, m_viewport.screen.x / 2, m_viewport.screen.y / 2};
    const float kx = float(pixels.width) / r.width, ky = float(pixels.height) / r.height;
    const Affine2 toPicture{kx, 0, 0, -ky, -r.x * kx, (r.y + r.height) * ky};
    const PixelRect b = PixelBounds(m_viewport, world, r);
    BlendMapped(m_target, m_clip, pixels, {b.x, b.y, b.w, b.h},
                toPicture * (screen * world).Inverse(), paint);
}

bool DrawListRenderer::DrawImageOneToOne(const DrawCommand& cmd, float grey) {
    const Sprite* sprite = cmd.sprite.get();
    const bool sliced = Sliced(cmd);
    // Rotations with positive scale only: orthogonal axes, not mirrored.
    const Affine2& m = cmd.world;
    const Vec2 axes = m.ScaleFactors();
    if (axes.x <= 0 || axes.y <= 0 || std::fabs(m.a * m.c + m.b * m.d) > 1e-4f * axes.x * axes.y ||
        m.a * m.d - m.b * m.c <= 0)
        return false;
    const bool turned = !AxisAligned(m);
    if (sliced && turned)
        return false;
    const Rect& r = cmd.rect;
    int x0, y0, w, h;
    if (!turned) {
        // Whole pixels: adjacent images share their edges exactly.
        const PixelRect box = WholePixels(m_viewport, m, r);
        x0 = box.x, y0 = box.y, w = box.w, h = box.h;
    } else {
        const float s = m_viewport.scale();
        w = int(std::lround(r.width * axes.x * s)), h = int(std::lround(r.height * axes.y * s));
        const Vec2 c = m_viewport.WorldToScreen(m.Apply(r.center()));
        x0 = int(std::lround(c.x - float(w) / 2)), y0 = int(std::lround(c.y - float(h) / 2));
    }
    if (w <= 0 || h <= 0)
        return true;
    if (w > 4096 || h > 4096)
        return false;
    // A nine-slice is made once at its on-screen size, its slice lines on whole pixels, each
    // piece resampled inside its own area: no seams, and copied like any other image.
    int borders[4] = {0, 0, 0, 0};  // left, bottom, right, top, in pixels
    if (sliced)
        WholePixelBorders(m_viewport, m, r, *sprite, {x0, y0, w, h}, borders);
    auto fetch = [&](SpriteTextures::Variant v, uint32_t key, uint8_t greyByte) {
        return sliced ? m_sprites.GetSliced(*sprite, v, key, w, h, borders, greyByte)
                      : m_sprites.Get(*sprite, v, key, w, h, greyByte);
    };
    const int fillW = int(std::lround(float(w) * std::clamp(cmd.fillAmount, 0.0f, 1.0f)));
    if (fillW <= 0)
        return true;
    const SDL_Rect src{0, 0, fillW, h};
    const SDL_Rect dst{x0, y0, fillW, h};
    const SDL_Point pivot{w / 2, h / 2};
    // SDL turns clockwise on its y-down screen; the world turns anticlockwise, y up.
    const double angle = turned ? -double(m.RotationDegrees()) : 0.0;
    const SDL_Color tint = ToSdl(cmd.color);
    if (!sprite) {
        if (turned)
            return false;
        const SDL_Color c = ToSdl(Greyed(cmd.color, grey));
        SDL_SetRenderDrawBlendMode(m_renderer,
                                   tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, tint.a);
        Counted(nullptr);
        SDL_RenderFillRect(m_renderer, &dst);
        return true;
    }
    const bool opaque = tint.a == 255 && m_sprites.IsOpaque(*sprite);
    auto copy = [&](SpriteTextures::Variant v, uint32_t key, SDL_Color mod, SDL_BlendMode mode,
                    uint8_t greyByte = 0) {
        SDL_Texture* t = fetch(v, key, greyByte);
        if (!t)
            return;
        SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(t, mod.a);
        SDL_SetTextureBlendMode(t,
                                turned && mode == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : mode);
        const BlendSurfaces direct = !turned && mode == SDL_BLENDMODE_BLEND && mod.r == 255 &&
                                             mod.g == 255 && mod.b == 255 && mod.a == 255
                                         ? m_sprites.Blendable(t)
                                         : BlendSurfaces{};
        if (turned) {
            Counted(t);
            SDL_RenderCopyEx(m_renderer, t, &src, &dst, angle, &pivot, SDL_FLIP_NONE);
        } else if (!BlitDirect(direct, src, dst)) {
            Counted(t);
            SDL_RenderCopy(m_renderer, t, &src, &dst);
        }
    };
    const SDL_BlendMode normal = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (turned) {
        // Turned small images are turned once into a texture of their bounding box and then
        // copied; SDL's own turning makes a new surface on every call.
        if (fillW != w || w * h > 256 * 256 || tint.a != 255)
            return false;
        const int tenths = int(std::lround(angle * 10));
        const uint32_t argb = (uint32_t(tint.a) << 24) | TintKey(tint);
        SDL_Texture* t = m_sprites.Get(*sprite, SpriteTextures::Variant::Baked, argb, w, h,
                                       GreySteps(grey), tenths == 0 ? 3600 : tenths);
        if (!t)
            return true;
        int bw = 0, bh = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &bw, &bh);
        const Vec2 c = m_viewport.WorldToScreen(m.Apply(r.center()));
        const SDL_Rect box{int(std::lround(c.x - float(bw) / 2)),
                           int(std::lround(c.y - float(bh) / 2)), bw, bh};
        if (BlitDirect(m_sprites.Blendable(t), {0, 0, bw, bh}, box))
            return true;
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        Counted(t);
        SDL_RenderCopy(m_renderer, t, nullptr, &box);
        return true;
    }
    if (grey <= 0 && plain) {
        copy(SpriteTextures::Variant::Colour, 0, tint, normal);
    } else if (grey > 0 && grey < 1 && m_blendable) {
        // Partly grey (a fade, a new amount every frame): blended from one copy at the size,
        // the grey mixed in as it is drawn; a nine-slice from its own pixels, sliced as drawn.
        const PremulPixels pixels =
            sliced ? m_sprites.Premultiplied(*sprite) : m_sprites.PremultipliedAt(*sprite, w, h);
        if (pixels.data) {
            SDL_RenderFlush(m_renderer);
            BlendStretched(m_target, m_clip, pixels, {x0, y0, w, h}, fillW,
                           {tint.r, tint.g, tint.b, tint.a, uint16_t(std::lround(grey * 256))},
                           sliced ? sprite->border : nullptr, sliced ? borders : nullptr);
        }
    } else if (w * h <= 256 * 256 && tint.a == 255) {
        // Small images get their tint and grey baked in: the software renderer copies
        // unmodulated pixels several times faster than it modulates them. Fading ones
        // (alpha below 1) are modulated instead, so that a fade makes no texture a frame.
        const uint32_t argb = (uint32_t(tint.a) << 24) | TintKey(tint);
        copy(SpriteTextures::Variant::Baked, argb, {255, 255, 255, 255}, normal, GreySteps(grey));
    } else if (grey <= 0) {
        copy(SpriteTextures::Variant::Colour, 0, tint, normal);
    } else if (grey >= 1) {
        copy(SpriteTextures::Variant::Grey, TintKey(tint), {255, 255, 255, tint.a}, normal);
    } else {
        // The exact blend of DrawImage, by copies.
        copy(SpriteTextures::Variant::Silhouette, 0, {0, 0, 0, tint.a}, SDL_BLENDMODE_MUL);
        SDL_Color c = tint;
        c.a = Byte(cmd.color.a * (1 - grey));
        copy(SpriteTextures::Variant::Colour, 0, c, SDL_BLENDMODE_ADD);
        copy(SpriteTextures::Variant::Grey, TintKey(tint),
             {255, 255, 255, Byte(cmd.color.a * grey)}, SDL_BLENDMODE_ADD);
    }
    return true;
}

const TextTexture* DrawListRenderer::PlaceText(const DrawCommand& cmd, LocalQuad& q) {
    const float ppu = TextPixelsPerUnit(cmd, m_viewport, SamplesResizing());
    if (ppu <= 0)
        return nullptr;
    TextStyle style;
    style.fontSize = cmd.fontSize;
    style.pixelsPerUnit = ppu;
    style.bold = cmd.fontStyle == FontStyle::Bold;
    style.richText = cmd.richText;
    style.wrapWidth = cmd.wrap ? cmd.rect.width : 0;
    style.lineSpacing = cmd.lineSpacing;
    // The tint's alpha (canvas-group fades) is applied when drawing, so fades reuse the
    // texture.
    style.color = cmd.color.WithAlpha(1);
    const TextTexture& tex = m_texts.Get(cmd.text, style, HorizontalAlign(cmd.alignment));
    if (!tex.texture)
        return nullptr;
    q = lb::PlaceText(
        cmd, {tex.width, tex.height, tex.originX, tex.originY, tex.blockWidth, tex.blockHeight},
        ppu, m_viewport);
    return &tex;
}

void DrawListRenderer::DrawText(const DrawCommand& cmd) {
    LocalQuad q;
    const TextTexture* placed = PlaceText(cmd, q);
    if (!placed)
        return;
    const TextTexture& tex = *placed;
    const Affine2& w = cmd.world;
    const SDL_Color c{255, 255, 255, Byte(cmd.color.a)};
    if (cmd.resizing && SamplesResizing()) {
        if (const auto& pixels = tex.premultiplied; !pixels.empty()) {
            BlendLocal({pixels.data(), tex.width, tex.height}, w, q.local, {255, 255, 255, c.a, 0});
            return;
        }
    }
    if (m_oneToOne && AxisAligned(w) && std::fabs(w.a - w.d) < 1e-4f) {
        const Vec2 tl = m_viewport.WorldToScreen(w.Apply({q.local.x, q.local.y + q.local.height}));
        const SDL_Rect dst{int(std::lround(tl.x)), int(std::lround(tl.y)), tex.width, tex.height};
        // On the window surface, blended one to one from its premultiplied pixels (faded
        // ones too): a text that changes every frame (a score counting up) then costs no
        // run-length coding and no modulated copy.
        if (m_blendable) {
            if (const auto& pixels = tex.premultiplied; !pixels.empty()) {
                SDL_RenderFlush(m_renderer);
                BlendStretched(m_target, m_clip, {pixels.data(), tex.width, tex.height}, dst,
                               tex.width, {255, 255, 255, c.a, 0});
                return;
            }
        }
        SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex.texture, c.a);
        SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
        Counted(tex.texture);
        SDL_RenderCopy(m_renderer, tex.texture, nullptr, &dst);
        return;
    }
    m_quads.assign(1, q);
    Submit(cmd, m_quads, {tex.texture}, c, SDL_BLENDMODE_BLEND);
}

}  // namespace lb::sdl
