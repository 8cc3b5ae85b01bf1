#include "engine/platform/sdl/SpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/WorkerThread.h"
#include "engine/log/Log.h"

namespace lb::sdl {

namespace {
bool Valid(const Sprite& s) {
    return s.width > 0 && s.height > 0 && s.rgba.size() >= size_t(s.width) * size_t(s.height) * 4;
}
}  // namespace

namespace {

/// Rounds a non-negative value to the nearest integer, clamped to a byte.
uint8_t RoundByte(double v) {
    return v >= 255 ? uint8_t(255) : uint8_t(int(v + 0.5));
}

/// The source pixels under each target pixel of one axis and their shares of it: target
/// pixel i covers source pixels first[i], first[i] + 1, ... with shares begin[i]..begin[i+1]
/// of `share`. Upscaling samples a source pixel's width around the target pixel's centre.
struct AreaTaps {
    std::vector<int> first, begin;
    std::vector<float> share;
    std::vector<float> total;  // the shares of each target pixel summed
};

AreaTaps Taps(int sn, int dn) {
    AreaTaps t;
    t.first.resize(size_t(dn));
    t.begin.resize(size_t(dn) + 1);
    t.total.resize(size_t(dn));
    const double k = double(sn) / dn;
    for (int i = 0; i < dn; ++i) {
        double x0 = i * k, x1 = (i + 1) * k;
        if (x1 - x0 < 1) {
            const double c = (x0 + x1) / 2;
            x0 = std::max(0.0, c - 0.5), x1 = std::min(double(sn), c + 0.5);
        }
        const int from = int(x0), end = std::min(int(std::ceil(x1)), sn);
        t.first[size_t(i)] = from;
        t.begin[size_t(i)] = int(t.share.size());
        float sum = 0;
        for (int p = from; p < end; ++p) {
            const float w = float(std::max(0.0, std::min(x1, p + 1.0) - std::max(x0, double(p))));
            t.share.push_back(w);
            sum += w;
        }
        t.total[size_t(i)] = sum;
    }
    t.begin[size_t(dn)] = int(t.share.size());
    return t;
}

/// Target rows `y0` to `y1` (not included) of ResampleArea's work, with the taps of both axes
/// made by the caller. Bands of rows are independent: each makes the rows across it reads.
void ResampleRows(const uint8_t* src, int stride, int sx, int sy, const AreaTaps& tx,
                  const AreaTaps& ty, uint8_t* dst, int dstStride, int dx, int dy, int dw, int y0,
                  int y1) {
    // Separable: each source row averaged across first (colours weighted by alpha, so that
    // transparent pixels do not darken edges), then the rows down. The rows across are made
    // as the rows down first need them, into a ring of as many rows as one target row reads:
    // a whole-window picture then does not fault in a buffer larger than itself.
    int ringRows = 1;
    for (int y = y0; y < y1; ++y)
        ringRows = std::max(ringRows, ty.begin[size_t(y) + 1] - ty.begin[size_t(y)]);
    const size_t rowFloats = size_t(dw) * 4;
    std::vector<float> across(size_t(ringRows) * rowFloats);
    auto acrossRow = [&](int py) { return across.data() + size_t(py % ringRows) * rowFloats; };
    auto makeAcross = [&](int py) {
        const uint8_t* row = src + (size_t(sy + py) * size_t(stride) + size_t(sx)) * 4;
        float* out = acrossRow(py);
        for (int x = 0; x < dw; ++x, out += 4) {
            float acc[4] = {0, 0, 0, 0};
            const int b = tx.begin[size_t(x)], e = tx.begin[size_t(x) + 1];
            const uint8_t* p = row + size_t(tx.first[size_t(x)]) * 4;
            for (int k = b; k < e; ++k, p += 4) {
                const float a = float(p[3]) * tx.share[size_t(k)];
                acc[0] += float(p[0]) * a, acc[1] += float(p[1]) * a, acc[2] += float(p[2]) * a;
                acc[3] += a;
            }
            std::copy(acc, acc + 4, out);
        }
    };
    std::vector<const float*> rows(static_cast<size_t>(ringRows));
    int made = 0;  // the rows across before this one are made (or never needed)
    for (int y = y0; y < y1; ++y) {
        const int b = ty.begin[size_t(y)], e = ty.begin[size_t(y) + 1];
        const int first = ty.first[size_t(y)];
        for (made = std::max(made, first); made < first + e - b; ++made)
            makeAcross(made);
        for (int k = b; k < e; ++k)
            rows[size_t(k - b)] = acrossRow(first + k - b);
        uint8_t* q = dst + (size_t(dy + y) * size_t(dstStride) + size_t(dx)) * 4;
        for (int x = 0; x < dw; ++x, q += 4) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = b; k < e; ++k) {
                const float w = ty.share[size_t(k)];
                const float* in = rows[size_t(k - b)] + size_t(x) * 4;
                acc[0] += in[0] * w, acc[1] += in[1] * w, acc[2] += in[2] * w, acc[3] += in[3] * w;
            }
            // Every byte is written: the target may be uninitialised memory.
            for (int i = 0; i < 3; ++i)
                q[i] = acc[3] > 0 ? RoundByte(acc[i] / acc[3]) : 0;
            const float area = tx.total[size_t(x)] * ty.total[size_t(y)];
            q[3] = area > 0 ? RoundByte(acc[3] / area) : 0;
        }
    }
}

/// Resamples the `sw` x `sh` area at (`sx`, `sy`) of `src` (`stride` pixels a row) into the
/// `dw` x `dh` area at (`dx`, `dy`) of `dst`, averaging by area; nothing outside the source
/// area is read, so neighbouring areas never bleed into each other.
void ResampleArea(const uint8_t* src, int stride, int sx, int sy, int sw, int sh, uint8_t* dst,
                  int dstStride, int dx, int dy, int dw, int dh) {
    const AreaTaps tx = Taps(sw, dw), ty = Taps(sh, dh);
    ResampleRows(src, stride, sx, sy, tx, ty, dst, dstStride, dx, dy, dw, 0, dh);
}

}  // namespace

std::vector<uint8_t> ResampleRgba(const uint8_t* src, int sw, int sh, int dw, int dh) {
    std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4);
    ResampleArea(src, sw, 0, 0, sw, sh, out.data(), dw, 0, 0, dw, dh);
    return out;
}

std::vector<uint8_t> SliceRgba(const uint8_t* src, int sw, int sh, const int srcBorder[4], int dw,
                               int dh, const int dstBorder[4]) {
    std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4, 0);
    // Columns and rows of the nine areas, left to right and top to bottom (texture rows run
    // down; borders are left, bottom, right, top).
    const int sx[4] = {0, srcBorder[0], sw - srcBorder[2], sw};
    const int sy[4] = {0, srcBorder[3], sh - srcBorder[1], sh};
    const int dx[4] = {0, dstBorder[0], dw - dstBorder[2], dw};
    const int dy[4] = {0, dstBorder[3], dh - dstBorder[1], dh};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j])
                continue;
            // An empty source area (borders meeting) stretches the one line where they meet.
            int x0 = std::clamp(sx[i], 0, sw - 1), x1 = std::clamp(sx[i + 1], 0, sw);
            int y0 = std::clamp(sy[j], 0, sh - 1), y1 = std::clamp(sy[j + 1], 0, sh);
            if (x1 <= x0)
                x1 = x0 + 1;
            if (y1 <= y0)
                y1 = y0 + 1;
            ResampleArea(src, sw, x0, y0, x1 - x0, y1 - y0, out.data(), dw, dx[i], dy[j],
                         dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
        }
    return out;
}

SpriteTextures::~SpriteTextures() {
    Clear();
}

void SpriteTextures::Clear() {
    m_atlas.Clear();
    for (auto& [key, entry] : m_entries)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    m_entries.clear();
    m_bytes = 0;
}

size_t SpriteTextures::Release() {
    size_t bytes = this->bytes();
    for (const auto& [id, mips] : m_mips)
        for (const auto& level : mips.levels)
            bytes += level.size();
    for (const auto& [key, sized] : m_sized)
        bytes += sized.rgba.size();
    for (const auto& [key, premul] : m_premul)
        bytes += premul.pixels.size() * 4;
    Clear();
    m_mips.clear();
    m_sized.clear();
    m_premul.clear();
    return bytes;
}

size_t SpriteTextures::resampledCount() const {
    size_t n = 0;
    for (auto& [key, entry] : m_entries)
        n += key.width != 0;
    return n;
}

SpriteTextures::Coverage SpriteTextures::CoverageOf(const Sprite& sprite) {
    if (auto it = m_coverage.find(sprite.id); it != m_coverage.end())
        return it->second;
    bool opaque = Valid(sprite), clear = opaque;
    for (size_t i = 3; (opaque || clear) && i < sprite.rgba.size(); i += 4) {
        opaque = opaque && sprite.rgba[i] == 255;
        clear = clear && sprite.rgba[i] == 0;
    }
    const Coverage c = opaque ? Coverage::Opaque : clear ? Coverage::Clear : Coverage::Mixed;
    if (m_coverage.size() > 4096)
        m_coverage.clear();
    m_coverage.emplace(sprite.id, c);
    return c;
}

namespace {

/// Turns `count` RGBA pixels into ARGB8888 words; `out` may hold the same memory as `rgba`
/// (each pixel is read before its word is written). True when every pixel is opaque.
bool ToArgb(const uint8_t* rgba, size_t count, uint32_t* out) {
    bool opaque = true;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = rgba + i * 4;
        out[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        opaque = opaque && p[3] == 255;
    }
    return opaque;
}

}  // namespace

SpriteTextures::Entry* SpriteTextures::Upload(const Key& key, int width, int height,
                                              const uint8_t* rgba) {
    const size_t count = size_t(width) * size_t(height);
    auto argb = std::make_unique_for_overwrite<uint32_t[]>(count);
    const bool opaque = ToArgb(rgba, count, argb.get());
    return Upload(key, width, height, std::move(argb), opaque);
}

SpriteTextures::Entry* SpriteTextures::UploadResampled(const Key& key, const uint8_t* rgba, int sw,
                                                       int sh, int width, int height) {
    // Resampled and turned into ARGB in the one buffer, left uninitialised (every pixel is
    // written): a whole-window picture in the first frame then faults in one copy of itself.
    const size_t count = size_t(width) * size_t(height);
    auto argb = std::make_unique_for_overwrite<uint32_t[]>(count);
    auto* bytes = reinterpret_cast<uint8_t*>(argb.get());
    const AreaTaps tx = Taps(sw, width), ty = Taps(sh, height);
    // A large picture (a screen's background, at start-up or a new window size) is made in
    // bands of rows on a few threads, each faulting in and filling its own rows.
    constexpr size_t kBandPixels = size_t(1) << 17;
    const int bands = int(std::clamp<size_t>(
        std::min<size_t>(count / kBandPixels, std::thread::hardware_concurrency()), 1, 4));
    std::vector<char> opaque(size_t(bands), 1);
    auto band = [&](int i) {
        const int y0 = height * i / bands, y1 = height * (i + 1) / bands;
        ResampleRows(rgba, sw, 0, 0, tx, ty, bytes, width, 0, 0, width, y0, y1);
        const size_t at = size_t(y0) * size_t(width);
        opaque[size_t(i)] =
            ToArgb(bytes + at * 4, size_t(y1 - y0) * size_t(width), argb.get() + at);
    };
    std::vector<WorkerThread> helpers;
    for (int i = 1; i < bands; ++i)
        helpers.emplace_back([&band, i] { band(i); });
    band(0);
    for (WorkerThread& t : helpers)
        t.Join();
    const bool allOpaque = std::all_of(opaque.begin(), opaque.end(), [](char o) { return o != 0; });
    return Upload(key, width, height, std::move(argb), allOpaque);
}

SpriteTextures::Entry* SpriteTextures::Upload(const Key& key, int width, int height,
                                              std::unique_ptr<uint32_t[]> argb, bool opaque) {
    Entry e;
    e.lastFrame = m_frame;
    e.bytes = size_t(width) * size_t(height) * 4;
    e.kept = m_keeping ? m_keepGeneration : 0;
    e.width = width, e.height = height;
    e.opaque = opaque;
    if (!m_renderer) {
        // Kept as pixels for the software painter, premultiplied for its blending.
        if (!opaque) {
            const size_t count = size_t(width) * size_t(height);
            PremultiplyArgb(argb.get(), count, argb.get());
            e.runs = FindRuns(argb.get(), width, height);
            e.bytes += e.runs.runs.size() * sizeof(PixelRuns::Run) + e.runs.rowStart.size() * 4;
        }
        e.pixels = std::move(argb);
    } else {
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, width, height);
        if (!e.texture) {
            Log::Error(std::string("Sprite texture could not be created: ") + SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(e.texture, nullptr, argb.get(), width * 4);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    m_bytes += e.bytes;
    return &m_entries.insert_or_assign(key, std::move(e)).first->second;
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, Variant variant, uint32_t tint, int width,
                                 int height, uint8_t grey) {
    if (width <= 0 || height <= 0 || (width == sprite.width && height == sprite.height))
        width = height = 0;
    const Entry* e = Find(sprite, variant, tint, width, height, grey, nullptr);
    return e ? e->texture : nullptr;
}

SDL_Texture* SpriteTextures::GetSliced(const Sprite& sprite, Variant variant, uint32_t tint,
                                       int width, int height, const int borders[4], uint8_t grey) {
    if (width <= 0 || height <= 0)
        return nullptr;
    const Entry* e = Find(sprite, variant, tint, width, height, grey, borders);
    return e ? e->texture : nullptr;
}

PixelCopy SpriteTextures::Pixels(const Sprite& sprite, Variant variant, uint32_t tint, int width,
                                 int height, uint8_t grey) {
    if (width <= 0 || height <= 0 || (width == sprite.width && height == sprite.height))
        width = height = 0;
    const Entry* e = Find(sprite, variant, tint, width, height, grey, nullptr);
    return e ? e->copy() : PixelCopy{};
}

PixelCopy SpriteTextures::SlicedPixels(const Sprite& sprite, Variant variant, uint32_t tint,
                                       int width, int height, const int borders[4], uint8_t grey) {
    if (width <= 0 || height <= 0)
        return {};
    const Entry* e = Find(sprite, variant, tint, width, height, grey, borders);
    return e ? e->copy() : PixelCopy{};
}

SpriteTextures::Entry* SpriteTextures::Find(const Sprite& sprite, Variant variant, uint32_t tint,
                                            int width, int height, uint8_t grey,
                                            const int* borders) {
    if (variant == Variant::Grey)
        tint &= 0xFFFFFF;
    if (variant == Variant::Colour || variant == Variant::Silhouette)
        tint = 0;
    if (variant != Variant::Baked)
        grey = 0;
    // Sliced layouts: the four destination borders, 16 bits each, with the top bit set so
    // that a layout of zero borders still differs from a plain resample.
    uint64_t layout = 0;
    if (borders) {
        layout = uint64_t(1) << 63;
        for (int i = 0; i < 4; ++i)
            layout |= uint64_t(uint16_t(std::clamp(borders[i], 0, 0x7FFF))) << (16 * i);
    }
    const Key key{sprite.id, variant, tint, width, height, grey, layout};
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        it->second.lastFrame = m_frame;
        if (m_keeping)
            it->second.kept = m_keepGeneration;
        return &it->second;
    }
    if (!Valid(sprite))
        return nullptr;
    // The variant is made from the smallest halving of the sprite still at least the asked
    // size (the sprite itself for nine-slices and its own size): an animated size or grey
    // then costs little more than the pixels it shows.
    int sw = sprite.width, sh = sprite.height;
    const uint8_t* level = sprite.rgba.data();
    if (!borders && width > 0 && height > 0) {
        // A baked look (a tint, a grey amount that may change every frame) starts from the
        // sprite already resampled to the size, kept for the purpose.
        if (variant == Variant::Baked) {
            level = Sized(sprite, width, height).data();
            sw = width, sh = height;
        } else {
            level = Level(sprite, width, height, sw, sh);
        }
    }
    // The variant's pixels at that size (RGBA32: R, G, B, A bytes in memory).
    const size_t n = size_t(sw) * size_t(sh);
    std::vector<uint8_t> pixels;
    const uint8_t* src = VariantPixels(level, n, variant, tint, grey, pixels);
    if (borders) {
        const std::vector<uint8_t> sliced =
            SliceRgba(src, sprite.width, sprite.height, sprite.border, width, height, borders);
        return Upload(key, width, height, sliced.data());
    }
    if (width == 0 || (width == sw && height == sh))
        return Upload(key, sw, sh, src);
    return UploadResampled(key, src, sw, sh, width, height);
}

const uint8_t* SpriteTextures::VariantPixels(const uint8_t* level, size_t n, Variant variant,
                                             uint32_t tint, uint8_t grey,
                                             std::vector<uint8_t>& out) {
    if (variant == Variant::Grey) {
        out.resize(n * 4);
        const float tr = float((tint >> 16) & 0xFF) / 255, tg = float((tint >> 8) & 0xFF) / 255,
                    tb = float(tint & 0xFF) / 255;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* p = &level[i * 4];
            const float y = 0.299f * p[0] * tr + 0.587f * p[1] * tg + 0.114f * p[2] * tb;
            const auto v = RoundByte(y);
            out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = v;
            out[i * 4 + 3] = p[3];
        }
        return out.data();
    }
    if (variant == Variant::Baked) {
        out.resize(n * 4);
        const float tr = float((tint >> 16) & 0xFF) / 255, tg = float((tint >> 8) & 0xFF) / 255,
                    tb = float(tint & 0xFF) / 255, ta = float(tint >> 24) / 255;
        const float g = grey / 255.0f;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* p = &level[i * 4];
            const float r = p[0] * tr, gr = p[1] * tg, b = p[2] * tb;
            const float y = 0.299f * r + 0.587f * gr + 0.114f * b;
            out[i * 4] = RoundByte(r + (y - r) * g);
            out[i * 4 + 1] = RoundByte(gr + (y - gr) * g);
            out[i * 4 + 2] = RoundByte(b + (y - b) * g);
            out[i * 4 + 3] = RoundByte(p[3] * ta);
        }
        return out.data();
    }
    if (variant == Variant::Silhouette) {
        out.assign(n * 4, 0);
        for (size_t i = 0; i < n; ++i)
            out[i * 4 + 3] = level[i * 4 + 3];
        return out.data();
    }
    return level;
}

const std::vector<uint8_t>& SpriteTextures::Sized(const Sprite& sprite, int width, int height) {
    Resized& r = m_sized[{sprite.id, width, height}];
    r.lastFrame = m_frame;
    if (r.rgba.empty()) {
        int lw = 0, lh = 0;
        const uint8_t* level = Level(sprite, width, height, lw, lh);
        r.rgba = ResampleRgba(level, lw, lh, width, height);
    }
    return r.rgba;
}

const uint8_t* SpriteTextures::Level(const Sprite& sprite, int width, int height, int& lw,
                                     int& lh) {
    lw = sprite.width, lh = sprite.height;
    const uint8_t* best = sprite.rgba.data();
    if (lw / 2 < width || lh / 2 < height)
        return best;
    Mips& mips = m_mips[sprite.id];
    mips.lastFrame = m_frame;
    for (size_t i = 0;; ++i) {
        const int nw = lw / 2, nh = lh / 2;
        if (nw < width || nh < height || nw < 1 || nh < 1)
            return best;
        if (i == mips.levels.size())
            mips.levels.push_back(ResampleRgba(best, lw, lh, nw, nh));
        best = mips.levels[i].data();
        lw = nw, lh = nh;
    }
}

PremulPixels SpriteTextures::Premultiplied(const Sprite& sprite, int width, int height) {
    if (!Valid(sprite))
        return {};
    int lw = sprite.width, lh = sprite.height;
    const uint8_t* level =
        width > 0 && height > 0 ? Level(sprite, width, height, lw, lh) : sprite.rgba.data();
    Premul& p = m_premul[{sprite.id, lw}];
    const size_t stride = size_t(lw) + 2;
    if (p.pixels.empty()) {
        // With a transparent pixel all round (see PremulPixels::padded).
        p.pixels.assign(stride * (size_t(lh) + 2), 0);
        for (int y = 0; y < lh; ++y)
            Premultiply(level + size_t(y) * size_t(lw) * 4, size_t(lw),
                        p.pixels.data() + (size_t(y) + 1) * stride + 1);
        p.width = lw, p.height = lh;
    }
    p.lastFrame = m_frame;
    return {p.pixels.data() + stride + 1, p.width, p.height, int(stride), true};
}

void SpriteTextures::Erase(std::map<Key, Entry>::iterator it) {
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    m_bytes -= it->second.bytes;
    m_entries.erase(it);
}

void SpriteTextures::EndFrame(int maxIdleFrames) {
    ++m_frame;
    m_atlas.EndFrame(maxIdleFrames);
    std::erase_if(m_mips, [&](const auto& m) {
        return m_frame - m.second.lastFrame > uint64_t(maxIdleFrames);
    });
    std::erase_if(m_premul, [&](const auto& m) {
        // Large ones (a popup's card scaling in) go after half a second, as copies do.
        const bool large = m.second.pixels.size() * 4 >= kLargeBytes;
        return m_frame - m.second.lastFrame > uint64_t(std::min(maxIdleFrames, large ? 30 : 120));
    });
    std::erase_if(m_sized, [&](const auto& m) {
        return m_frame - m.second.lastFrame > uint64_t(std::min(maxIdleFrames, 30));
    });
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Copies made for one tint or grey go soon: an animation of them leaves many behind.
        // Copies for one size stay longer (sizes that change every frame are not copied but
        // sampled on the fly): a size comes back, as when a shaken board rounds its cells
        // one pixel larger. Large copies (a panel, a popup's card) go after a second: they are
        // what holds the memory, and one that comes back (a popup opened again) is made again.
        const bool look = it->first.variant == Variant::Baked;
        const bool sized = it->first.width != 0;
        const bool large = it->second.bytes >= kLargeBytes;
        const int idle = look    ? std::min(maxIdleFrames, 30)
                         : large ? std::min(maxIdleFrames, 60)
                         : sized ? std::min(maxIdleFrames, 300)
                                 : maxIdleFrames;
        auto next = std::next(it);
        if (!Kept(it->second) && m_frame - it->second.lastFrame > uint64_t(idle))
            Erase(it);
        it = next;
    }
    // Over budget, the least recently used go first, the kept ones last.
    while (m_bytes > kMaxBytes && !m_entries.empty()) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (std::pair(Kept(it->second), it->second.lastFrame) <
                std::pair(Kept(oldest->second), oldest->second.lastFrame))
                oldest = it;
        if (oldest->second.lastFrame == m_frame)
            break;  // everything is in use this frame
        Erase(oldest);
    }
}

}  // namespace lb::sdl

namespace lb::sdl {

AtlasPlace SpriteTextures::InAtlas(const Sprite& sprite, Variant variant, uint32_t tint,
                                   uint8_t grey) {
    if (variant == Variant::Grey)
        tint &= 0xFFFFFF;
    else if (variant != Variant::Baked)
        tint = 0;
    if (variant != Variant::Baked)
        grey = 0;
    const AtlasPages::Key key{sprite.id, (uint64_t(variant) << 40) | (uint64_t(grey) << 32) | tint};
    if (const AtlasPlace place = m_atlas.Find(key); place.texture)
        return place;
    if (!Valid(sprite) || sprite.width > kAtlasLargest || sprite.height > kAtlasLargest)
        return {};
    const int w = sprite.width, h = sprite.height;
    std::vector<uint8_t> made;
    const uint8_t* rgba =
        VariantPixels(sprite.rgba.data(), size_t(w) * size_t(h), variant, tint, grey, made);
    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = rgba + i * 4;
        argb[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    return m_atlas.Place(key, variant == Variant::Baked, w, h, argb.data(), w);
}

}  // namespace lb::sdl
