#include "engine/platform/sdl/GpuPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/CommandPlacing.h"
#include "engine/platform/sdl/PaintColours.h"

namespace lb::sdl {

GpuPainter::GpuPainter(SDL_Renderer* renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_sprites(renderer), m_texts(renderer, fonts) {
    m_texts.UseAtlas(&m_sprites.atlas());
}

void GpuPainter::Begin(const Viewport& viewport) {
    m_viewport = viewport;
    m_counts = {};
    m_vertices.clear();
    m_indices.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
}

void GpuPainter::Clip(const SDL_Rect* r) {
    Flush();
    SDL_RenderSetClipRect(m_renderer, r);
}

void GpuPainter::Clear(SDL_Color c) {
    Flush();
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    Counted(nullptr);
    SDL_RenderClear(m_renderer);
}

void GpuPainter::Fill(const SDL_Rect& r, SDL_Color c) {
    Flush();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    Counted(nullptr);
    SDL_RenderFillRect(m_renderer, &r);
}

PixelRect GpuPainter::Bounds(const DrawCommand& cmd) {
    return CommandBounds(m_sprites, m_texts, cmd, m_viewport, /*steps=*/false);
}

void GpuPainter::Paint(const DrawCommand& cmd) {
    if (DrawsNothing(m_sprites, cmd))
        return;
    if (cmd.kind == DrawCommand::Kind::Image) {
        DrawImage(cmd);
    } else {
        DrawText(cmd);
    }
}

void GpuPainter::Submit(const DrawCommand& cmd, const std::vector<LocalQuad>& quads,
                        const AtlasPlace& place, SDL_Color color, SDL_BlendMode mode) {
    SDL_Texture* texture = place.texture;
    if (quads.empty())
        return;
    // Unturned nine-slices go on whole pixels: the pieces then share their edges exactly,
    // with no gap or double-blended line between them.
    const bool snap = cmd.sliced && AxisAligned(cmd.world);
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
}

void GpuPainter::Flush() {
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

void GpuPainter::DrawImage(const DrawCommand& cmd) {
    if (cmd.fillAmount <= 0 || cmd.rect.width <= 0 || cmd.rect.height <= 0)
        return;
    const float grey = std::clamp(cmd.grayscale, 0.0f, 1.0f);
    LowerImage(cmd, /*filtered=*/true, m_quads);
    const Sprite* sprite = cmd.sprite.get();
    if (!sprite) {
        // A solid rectangle: the grey blend is the same mix of its one colour.
        Submit(cmd, m_quads, {}, ToSdl(Greyed(cmd.color, grey)), SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_Color tint = ToSdl(cmd.color);
    // Small pictures come from the shared atlas pages, so that runs of different pictures go
    // to SDL in one call; anything else has a texture of its own.
    using Variant = SpriteTextures::Variant;
    AtlasPlace colour, greyed, sil;
    auto fetch = [&](Variant v, uint32_t key, AtlasPlace& place) {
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
    // Grey (a fade, a new amount every frame): the tinted picture mixed with its grey is
    // baked onto a passing atlas page and blended like any picture, so that a greying board
    // is a few calls, partly and fully grey blocks alike. Where the pages are full, the same
    // from the grey copy, or for partly grey by three blends: out = dst (1 - a) +
    // a ((1 - g) colour + g grey), with a the pixel's alpha. The silhouette multiplies the
    // destination by (1 - a); the colour and the grey copies are then added with weights
    // (1 - g) and g.
    const SDL_Color white{255, 255, 255, tint.a};
    const AtlasPlace baked =
        m_sprites.InAtlas(*sprite, Variant::Baked, 0xFF000000u | TintKey(tint), Byte(grey));
    if (baked.texture) {
        Submit(cmd, m_quads, baked, white, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!fetch(Variant::Grey, TintKey(tint), greyed))
        return;
    if (grey >= 1) {
        Submit(cmd, m_quads, greyed, white, SDL_BLENDMODE_BLEND);
        return;
    }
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

void GpuPainter::DrawText(const DrawCommand& cmd) {
    LocalQuad q;
    const TextTexture* tex = PlaceTextPicture(m_texts, cmd, m_viewport, /*steps=*/false, q);
    if (!tex)
        return;
    m_quads.assign(1, q);
    Submit(cmd, m_quads, tex->place, {255, 255, 255, Byte(cmd.color.a)}, SDL_BLENDMODE_BLEND);
}

}  // namespace lb::sdl
