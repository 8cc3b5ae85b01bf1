#include "engine/platform/sdl/SoftwarePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/CommandPlacing.h"
#include "engine/platform/sdl/PaintColours.h"

namespace lb::sdl {

SoftwarePainter::SoftwarePainter(SDL_Renderer* renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_sprites(renderer), m_texts(renderer, fonts) {
    // The software renderer draws into the window's surface: textures in its format are
    // copied by plain row copies, and translucent pictures can be blended onto it directly.
    m_window = SDL_RenderGetWindow(renderer);
    if (m_window)
        if (SDL_Surface* surface = SDL_GetWindowSurface(m_window)) {
            m_sprites.SetTargetFormat(surface->format->format);
            m_texts.SetBlendable(true);
        }
}

void SoftwarePainter::Begin(const Viewport& viewport) {
    m_viewport = viewport;
    m_counts = {};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    const int ow = int(viewport.screen.x), oh = int(viewport.screen.y);
    m_clip = {0, 0, ow, oh};
    m_target = nullptr;
    if (m_window && SDL_RenderGetWindow(m_renderer) == m_window &&
        !SDL_GetRenderTarget(m_renderer)) {
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        if (surface && surface->w == ow && surface->h == oh)
            m_target = surface;
    }
    m_blendable = CanBlendOnto(m_target);
}

void SoftwarePainter::Clip(const SDL_Rect* r) {
    SDL_RenderSetClipRect(m_renderer, r);
    m_clip = r ? *r : SDL_Rect{0, 0, int(m_viewport.screen.x), int(m_viewport.screen.y)};
    if (!r && m_target)
        SDL_SetClipRect(m_target, nullptr);
}

void SoftwarePainter::Clear(SDL_Color c) {
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    Counted(nullptr);
    SDL_RenderClear(m_renderer);
}

void SoftwarePainter::Fill(const SDL_Rect& r, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    Counted(nullptr);
    SDL_RenderFillRect(m_renderer, &r);
}

void SoftwarePainter::Finish() {
    SDL_RenderFlush(m_renderer);
}

PixelRect SoftwarePainter::Bounds(const DrawCommand& cmd) {
    return CommandBounds(m_sprites, m_texts, cmd, m_viewport, SamplesResizing());
}

void SoftwarePainter::Paint(const DrawCommand& cmd) {
    if (DrawsNothing(m_sprites, cmd))
        return;
    if (cmd.kind == DrawCommand::Kind::Image) {
        DrawImage(cmd);
    } else {
        DrawText(cmd);
    }
}

void SoftwarePainter::DrawTriangles(const DrawCommand& cmd, SDL_Texture* texture, SDL_Color color,
                                    SDL_BlendMode mode) {
    if (m_quads.empty())
        return;
    const bool snap = cmd.sliced && AxisAligned(cmd.world);
    m_vertices.clear();
    m_indices.clear();
    for (const LocalQuad& q : m_quads) {
        const Vec2 corners[4] = {{q.local.x, q.local.y + q.local.height},
                                 {q.local.x + q.local.width, q.local.y + q.local.height},
                                 {q.local.x + q.local.width, q.local.y},
                                 {q.local.x, q.local.y}};
        const float us[4] = {q.u0, q.u1, q.u1, q.u0};
        const float vs[4] = {q.vTop, q.vTop, q.vBottom, q.vBottom};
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
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);  // the vertex colour tints
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    Counted(texture);
    SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), int(m_vertices.size()),
                       m_indices.data(), int(m_indices.size()));
}

void SoftwarePainter::DrawImage(const DrawCommand& cmd) {
    if (cmd.fillAmount <= 0 || cmd.rect.width <= 0 || cmd.rect.height <= 0)
        return;
    const float grey = std::clamp(cmd.grayscale, 0.0f, 1.0f);
    // Turned pictures are sampled on the fly too: turns are nearly always animated (shards,
    // spinners), and a copy per angle would be made every frame. So are large magnified
    // ones (a card popping in): a copy of those costs more than the frames they are drawn in.
    if ((cmd.resizing || !AxisAligned(cmd.world) || LargeMagnified(cmd)) && SamplesResizing() &&
        DrawImageResizing(cmd, grey))
        return;
    if (DrawImageOneToOne(cmd, grey))
        return;
    LowerImage(cmd, /*filtered=*/false, m_quads);
    const Sprite* sprite = cmd.sprite.get();
    if (!sprite) {
        DrawTriangles(cmd, nullptr, ToSdl(Greyed(cmd.color, grey)), SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_Color tint = ToSdl(cmd.color);
    using Variant = SpriteTextures::Variant;
    if (grey <= 0) {
        if (SDL_Texture* t = m_sprites.Get(*sprite, Variant::Colour, 0))
            DrawTriangles(cmd, t, tint, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Texture* greyed = m_sprites.Get(*sprite, Variant::Grey, TintKey(tint));
    if (!greyed)
        return;
    const SDL_Color white{255, 255, 255, tint.a};
    if (grey >= 1) {
        DrawTriangles(cmd, greyed, white, SDL_BLENDMODE_BLEND);
        return;
    }
    // Partly grey, as the GPU painter draws it: the silhouette, then the colour and the grey
    // added with weights (1 - g) and g.
    SDL_Texture* colour = m_sprites.Get(*sprite, Variant::Colour, 0);
    SDL_Texture* sil = m_sprites.Get(*sprite, Variant::Silhouette, 0);
    if (!colour || !sil)
        return;
    DrawTriangles(cmd, sil, {0, 0, 0, tint.a}, SDL_BLENDMODE_MUL);
    SDL_Color c = tint;
    c.a = Byte(cmd.color.a * (1 - grey));
    DrawTriangles(cmd, colour, c, SDL_BLENDMODE_ADD);
    SDL_Color g = white;
    g.a = Byte(cmd.color.a * grey);
    DrawTriangles(cmd, greyed, g, SDL_BLENDMODE_ADD);
}

bool SoftwarePainter::BlitDirect(const BlendSurfaces& surfaces, SDL_Rect src, SDL_Rect dst) {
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

bool SoftwarePainter::LargeMagnified(const DrawCommand& cmd) const {
    const Sprite* sprite = cmd.sprite.get();
    if (!sprite || cmd.sliced)
        return false;
    const Vec2 axes = cmd.world.ScaleFactors();
    const float w = cmd.rect.width * axes.x * m_viewport.scale();
    const float h = cmd.rect.height * axes.y * m_viewport.scale();
    // Not screen-sized ones (a screen's own background fading): copied once, they are copied
    // far faster than they are sampled.
    const float canvas =
        m_viewport.reference.x * m_viewport.reference.y * m_viewport.scale() * m_viewport.scale();
    return w > float(sprite->width) && h > float(sprite->height) && w * h > 256.0f * 256.0f &&
           w * h * 4 <= canvas;
}

bool SoftwarePainter::DrawImageResizing(const DrawCommand& cmd, float grey) {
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

void SoftwarePainter::BlendLocal(const PremulPixels& pixels, const Affine2& world,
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

bool SoftwarePainter::DrawImageOneToOne(const DrawCommand& cmd, float grey) {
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

void SoftwarePainter::DrawText(const DrawCommand& cmd) {
    LocalQuad q;
    const TextTexture* placed = PlaceTextPicture(m_texts, cmd, m_viewport, SamplesResizing(), q);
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
    if (AxisAligned(w) && std::fabs(w.a - w.d) < 1e-4f) {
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
    DrawTriangles(cmd, tex.texture, c, SDL_BLENDMODE_BLEND);
}

}  // namespace lb::sdl
