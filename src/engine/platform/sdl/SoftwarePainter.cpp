#include "engine/platform/sdl/SoftwarePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/CommandPlacing.h"
#include "engine/platform/sdl/PaintColours.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/Lowering.h"

namespace lb::sdl {

namespace {

/// `c` as a premultiplied ARGB8888 word.
uint32_t Premultiplied(SDL_Color c) {
    const uint32_t a = c.a;
    auto times = [a](uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (times(c.r) << 16) | (times(c.g) << 8) | times(c.b);
}

uint32_t Opaque(SDL_Color c) {
    return 0xFF000000u | TintKey(c);
}

}  // namespace

SoftwarePainter::SoftwarePainter(const SdlVideo& video, FontLibrary& fonts)
    : m_window(video.window()), m_memory(video.memorySurface()), m_texts(nullptr, fonts) {
    m_texts.SetBlendable(true);
}

SoftwarePainter::~SoftwarePainter() {
    if (m_own)
        SDL_FreeSurface(m_own);
}

void SoftwarePainter::Begin(const Viewport& viewport) {
    m_viewport = viewport;
    m_counts = {};
    const int ow = int(viewport.screen.x), oh = int(viewport.screen.y);
    m_whole = m_clip = {0, 0, ow, oh};
    m_output = m_onto ? m_onto : m_window ? SDL_GetWindowSurface(m_window) : m_memory;
    m_target = nullptr;
    if (!m_output || m_output->w != ow || m_output->h != oh) {
        m_output = nullptr;
        return;
    }
    if (CanBlendOnto(m_output)) {
        m_target = m_output;
        return;
    }
    if (!m_own || m_own->w != ow || m_own->h != oh) {
        if (m_own)
            SDL_FreeSurface(m_own);
        m_own = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_own)
            SDL_SetSurfaceBlendMode(m_own, SDL_BLENDMODE_NONE);
    }
    m_target = m_own;
}

void SoftwarePainter::Clear(SDL_Color c) {
    FillRect(m_target, m_whole, m_whole, Opaque(c));
}

void SoftwarePainter::Fill(const SDL_Rect& r, SDL_Color c) {
    FillRect(m_target, m_clip, r, Opaque(c));
}

void SoftwarePainter::Finish() {
    if (!m_target || m_target == m_output)
        return;
    SDL_SetClipRect(m_output, nullptr);
    SDL_BlitSurface(m_target, nullptr, m_output, nullptr);
}

PixelRect SoftwarePainter::Bounds(const DrawCommand& cmd) {
    return CommandBounds(m_sprites, m_texts, cmd, m_viewport, /*steps=*/true);
}

void SoftwarePainter::Paint(const DrawCommand& cmd) {
    if (!m_target || DrawsNothing(m_sprites, cmd))
        return;
    if (cmd.kind == DrawCommand::Kind::Image) {
        DrawImage(cmd);
    } else {
        DrawText(cmd);
    }
}

void SoftwarePainter::DrawImage(const DrawCommand& cmd) {
    if (cmd.fillAmount <= 0 || cmd.rect.width <= 0 || cmd.rect.height <= 0)
        return;
    const float grey = std::clamp(cmd.grayscale, 0.0f, 1.0f);
    if (!cmd.sprite) {
        DrawSolid(cmd, grey);
        return;
    }
    // Turned pictures are sampled on the fly: turns are nearly always animated (shards,
    // spinners), and a copy per angle would be made every frame. So are resizing ones, and
    // large magnified ones (a card popping in): a copy of those costs more than the frames
    // they are drawn in.
    if (cmd.resizing || !AxisAligned(cmd.world) || LargeMagnified(cmd) || !DrawCopied(cmd, grey))
        DrawSampled(cmd, grey);
}

void SoftwarePainter::DrawSolid(const DrawCommand& cmd, float grey) {
    const uint32_t colour = Premultiplied(ToSdl(Greyed(cmd.color, grey)));
    const float fill = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
    if (AxisAligned(cmd.world)) {
        // Whole pixels, as pictures are placed: adjacent rectangles share their edges.
        const PixelRect box = WholePixels(m_viewport, cmd.world, cmd.rect);
        const int fillW = int(std::lround(float(box.w) * fill));
        FillRect(m_target, m_clip, {box.x, box.y, fillW, box.h}, colour);
        return;
    }
    // Turned: a picture of the colour at about its size on screen, mapped with soft edges.
    const Vec2 axes = cmd.world.ScaleFactors();
    const float s = m_viewport.scale();
    const int w = std::clamp(int(std::ceil(cmd.rect.width * axes.x * s)), 1, 2048);
    const int h = std::clamp(int(std::ceil(cmd.rect.height * axes.y * s)), 1, 2048);
    const size_t stride = size_t(w) + 2;
    m_solid.assign(stride * (size_t(h) + 2), 0);
    for (int y = 1; y <= h; ++y)
        std::fill_n(m_solid.data() + size_t(y) * stride + 1, w, colour);
    BlendLocal({m_solid.data() + stride + 1, w, h, int(stride), true}, cmd.world, cmd.rect,
               BlendPaint{}, fill);
}

bool SoftwarePainter::DrawCopied(const DrawCommand& cmd, float grey) {
    const Sprite& sprite = *cmd.sprite;
    const bool sliced = Sliced(cmd);
    // Whole pixels: adjacent images share their edges exactly.
    const PixelRect box = WholePixels(m_viewport, cmd.world, cmd.rect);
    const int w = box.w, h = box.h;
    if (w <= 0 || h <= 0)
        return true;
    if (w > 4096 || h > 4096)
        return false;
    // A nine-slice is made once at its on-screen size, its slice lines on whole pixels, each
    // piece resampled inside its own area: no seams, and copied like any other image.
    int borders[4] = {0, 0, 0, 0};  // left, bottom, right, top, in pixels
    if (sliced)
        WholePixelBorders(m_viewport, cmd.world, cmd.rect, sprite, box, borders);
    const int fillW = int(std::lround(float(w) * std::clamp(cmd.fillAmount, 0.0f, 1.0f)));
    if (fillW <= 0)
        return true;
    using Variant = SpriteTextures::Variant;
    auto copyOf = [&](Variant v, uint32_t key, uint8_t greyByte) {
        return sliced ? m_sprites.SlicedPixels(sprite, v, key, w, h, borders, greyByte)
                      : m_sprites.Pixels(sprite, v, key, w, h, greyByte);
    };
    const SDL_Color tint = ToSdl(cmd.color);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    PixelCopy copy;
    BlendPaint paint;
    if (grey <= 0 && white && tint.a == 255) {
        copy = copyOf(Variant::Colour, 0, 0);
    } else if ((grey <= 0 || grey >= 1) && w * h <= 256 * 256 && tint.a == 255) {
        // Small images get their tint and grey baked in: copied unmodulated, the opaque ones
        // row by row. Fading ones (alpha below 1) and partly grey ones (a fade) are
        // modulated as they are blended instead, so that a fade makes no copy a frame.
        copy = copyOf(Variant::Baked, 0xFF000000u | TintKey(tint), GreySteps(grey));
    } else {
        copy = copyOf(Variant::Colour, 0, 0);
        paint = {tint.r, tint.g, tint.b, tint.a, uint16_t(std::lround(grey * 256))};
    }
    if (!copy.data)
        return true;
    const SDL_Rect dst{box.x, box.y, w, h};
    const PremulPixels pixels{copy.data, copy.width, copy.height};
    if (copy.opaque && paint.plain())
        CopyPixels(m_target, m_clip, copy.data, copy.width, {dst.x, dst.y, fillW, h});
    else if (!copy.opaque && copy.runs)
        BlendRuns(m_target, m_clip, pixels, *copy.runs, dst, fillW, paint);
    else
        BlendStretched(m_target, m_clip, pixels, dst, fillW, paint);
    return true;
}

bool SoftwarePainter::LargeMagnified(const DrawCommand& cmd) const {
    const Sprite* sprite = cmd.sprite.get();
    if (!sprite || cmd.sliced)
        return false;
    const Vec2 axes = cmd.world.ScaleFactors();
    const float s = m_viewport.scale();
    const float w = cmd.rect.width * axes.x * s;
    const float h = cmd.rect.height * axes.y * s;
    // Not screen-sized ones (a screen's own background fading): copied once, they are copied
    // far faster than they are sampled.
    const float canvas = m_viewport.reference.x * m_viewport.reference.y * s * s;
    return w > float(sprite->width) && h > float(sprite->height) && w * h > 256.0f * 256.0f &&
           w * h * 4 <= canvas;
}

void SoftwarePainter::DrawSampled(const DrawCommand& cmd, float grey) {
    const Sprite& sprite = *cmd.sprite;
    const Affine2& m = cmd.world;
    const Vec2 axes = m.ScaleFactors();
    if (axes.x <= 0 || axes.y <= 0 || m.a * m.d - m.b * m.c == 0)
        return;  // nothing to see
    const SDL_Color tint = ToSdl(cmd.color);
    const BlendPaint paint{tint.r, tint.g, tint.b, tint.a, uint16_t(std::lround(grey * 256))};
    const float fill = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
    const float s = m_viewport.scale();
    const int w = int(std::ceil(cmd.rect.width * axes.x * s));
    const int h = int(std::ceil(cmd.rect.height * axes.y * s));
    const bool sliced = Sliced(cmd);
    if (sliced && !AxisAligned(m)) {
        // A turned nine-slice: sliced once at its size on screen, then mapped.
        if (w > 4096 || h > 4096)
            return;
        const SliceBorders b = FitSliceBorders(sprite, cmd.rect);
        const int borders[4] = {
            int(std::lround(b.left * axes.x * s)), int(std::lround(b.bottom * axes.y * s)),
            int(std::lround(b.right * axes.x * s)), int(std::lround(b.top * axes.y * s))};
        const PixelCopy copy =
            m_sprites.SlicedPixels(sprite, SpriteTextures::Variant::Colour, 0, w, h, borders);
        if (copy.data)
            BlendLocal({copy.data, copy.width, copy.height}, m, cmd.rect, paint, fill);
        return;
    }
    // Sampled from the smallest halving still at least the size on screen (nine-slices from
    // their own pixels, so that the borders keep their places).
    const PremulPixels pixels =
        sliced ? m_sprites.Premultiplied(sprite) : m_sprites.Premultiplied(sprite, w, h);
    if (pixels.data)
        BlendLocal(pixels, m, cmd.rect, paint, fill, sliced ? &sprite : nullptr);
}

void SoftwarePainter::BlendLocal(const PremulPixels& pixels, const Affine2& world,
                                 const Rect& local, const BlendPaint& paint, float fill,
                                 const Sprite* sliced) {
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
    // the picture's pixels; a fill shows the first columns of the picture only.
    PremulPixels shown = pixels;
    Rect area = r;
    if (fill < 1) {
        shown.width = std::max(1, int(std::lround(float(pixels.width) * fill)));
        shown.padded = false;
        area.width = r.width * float(shown.width) / float(pixels.width);
    }
    const float s = m_viewport.scale();
    const Affine2 screen{s, 0, 0, -s, m_viewport.screen.x / 2, m_viewport.screen.y / 2};
    const float kx = float(pixels.width) / r.width, ky = float(pixels.height) / r.height;
    const Affine2 toPicture{kx, 0, 0, -ky, -r.x * kx, (r.y + r.height) * ky};
    const PixelRect b = PixelBounds(m_viewport, world, area);
    BlendMapped(m_target, m_clip, shown, {b.x, b.y, b.w, b.h},
                toPicture * (screen * world).Inverse(), paint);
}

void SoftwarePainter::DrawText(const DrawCommand& cmd) {
    LocalQuad q;
    const TextTexture* tex = PlaceTextPicture(m_texts, cmd, m_viewport, /*steps=*/true, q);
    if (!tex || tex->premultiplied.empty())
        return;
    const PremulPixels pixels{tex->premultiplied.data(), tex->width, tex->height};
    const BlendPaint paint{255, 255, 255, Byte(cmd.color.a), 0};
    const Affine2& w = cmd.world;
    if (!cmd.resizing && AxisAligned(w) && std::fabs(w.a - w.d) < 1e-4f) {
        // One to one from its premultiplied pixels (faded ones too): a text that changes
        // every frame (a score counting up) then costs one blend of its pixels.
        const Vec2 tl = m_viewport.WorldToScreen(w.Apply({q.local.x, q.local.y + q.local.height}));
        const SDL_Rect dst{int(std::lround(tl.x)), int(std::lround(tl.y)), tex->width, tex->height};
        BlendStretched(m_target, m_clip, pixels, dst, tex->width, paint);
        return;
    }
    BlendLocal(pixels, w, q.local, paint);
}

}  // namespace lb::sdl
