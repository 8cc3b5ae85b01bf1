#include "engine/platform/sdl/ScaledBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lb::sdl {

namespace {

/// Mixes two premultiplied pixels, `w` (0..256) of the second.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((p & 0xFF00FF) * v + (q & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const uint32_t ag = (((p >> 8) & 0xFF00FF) * v + ((q >> 8) & 0xFF00FF) * w) & 0xFF00FF00;
    return rb | ag;
}

/// The paint as integer factors: each channel times f / 256 (rounded), then each colour moved
/// towards the luminance by k / 128. The one-pixel and the four-pixel code below compute
/// exactly the same numbers, so that how a row is split into groups never shows.
struct Factors {
    int b, g, r, a, k;
    explicit Factors(const BlendPaint& p)
        : b(Scale(p.b, p.a)),
          g(Scale(p.g, p.a)),
          r(Scale(p.r, p.a)),
          a(Scale(255, p.a)),
          k(std::min(int(p.grey), 256) / 2) {}
    static int Scale(int c, int alpha) { return (c * alpha * 256 + 32512) / 65025; }
};

/// The premultiplied pixel `s` after the paint.
inline uint32_t Paint(uint32_t s, const Factors& f) {
    int a = int(s >> 24), r = int((s >> 16) & 0xFF), g = int((s >> 8) & 0xFF), b = int(s & 0xFF);
    b = (b * f.b + 128) >> 8, g = (g * f.g + 128) >> 8, r = (r * f.r + 128) >> 8;
    a = (a * f.a + 128) >> 8;
    if (f.k) {
        const int y = (b * 29 + g * 150 + r * 77) >> 8;
        b += ((y - b) * f.k) >> 7, g += ((y - g) * f.k) >> 7, r += ((y - r) * f.k) >> 7;
    }
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

/// Blends the premultiplied pixel `s` over the window pixel `d`.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255)
        return s;
    const uint32_t k = 256 - a - (a >> 7);
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = ((s >> shift) & 0xFF) + ((((d >> shift) & 0xFF) * k) >> 8);
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

#if defined(__SSE2__)
/// Four pixels' factors (one in each 32-bit lane of `w`, -32768..32767) spread over their
/// pixels' 16-bit lanes: pixels 0 and 1 in `lo`, 2 and 3 in `hi`.
inline void SpreadWeights(__m128i w, __m128i& lo, __m128i& hi) {
    const __m128i w16 = _mm_packs_epi32(w, w);           // w0 w1 w2 w3 w0 w1 w2 w3
    const __m128i pairs = _mm_unpacklo_epi16(w16, w16);  // w0 w0 w1 w1 w2 w2 w3 w3
    lo = _mm_unpacklo_epi32(pairs, pairs), hi = _mm_unpackhi_epi32(pairs, pairs);
}

/// Paint and Over for four pixels at once, as the functions above compute them. With `covers`
/// the painted pixels are known to be opaque: they are the result, `d` is not read.
inline __m128i PaintOver4(__m128i s, __m128i d, const Factors& f, bool plain, bool covers = false) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    if (!plain) {
        const __m128i mul = _mm_setr_epi16(short(f.b), short(f.g), short(f.r), short(f.a),
                                           short(f.b), short(f.g), short(f.r), short(f.a));
        const __m128i half = _mm_set1_epi16(128);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, mul), half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, mul), half), 8);
        if (f.k) {
            const __m128i weights = _mm_setr_epi16(29, 150, 77, 0, 29, 150, 77, 0);
            const __m128i k = _mm_set1_epi16(short(f.k));
            // The luminance of each pixel spread over its four lanes.
            auto spread = [&](__m128i px) {
                __m128i sums = _mm_madd_epi16(px, weights);  // p0: s0 s1, p1: s2 s3
                sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(2, 3, 0, 1)));
                sums = _mm_srli_epi32(sums, 8);                   // y0 y0 y1 y1 (32-bit)
                const __m128i y16 = _mm_packs_epi32(sums, sums);  // y0 y0 y1 y1 y0 y0 y1 y1
                return _mm_unpacklo_epi16(y16, y16);              // y0 y0 y0 y0 y1 y1 y1 y1
            };
            const __m128i keepAlpha = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
            auto towards = [&](__m128i px) {
                const __m128i y = spread(px);
                const __m128i step = _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(y, px), k), 7);
                return _mm_add_epi16(px, _mm_and_si128(step, keepAlpha));
            };
            lo = towards(lo), hi = towards(hi);
        }
    }
    if (covers)
        return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(0xFF000000u)));
    // Over: d (256 - a - a / 128) / 256 + s, each pixel by its own alpha, the four factors
    // worked out side by side and then spread over their pixels' lanes.
    const __m128i alpha = _mm_srli_epi32(_mm_packus_epi16(lo, hi), 24);
    const __m128i k32 =
        _mm_sub_epi32(_mm_sub_epi32(_mm_set1_epi32(256), alpha), _mm_srli_epi32(alpha, 7));
    __m128i klo, khi;
    SpreadWeights(k32, klo, khi);
    lo = _mm_add_epi16(lo, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), klo), 8));
    hi = _mm_add_epi16(hi, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), khi), 8));
    return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(0xFF000000u)));
}

/// Mix for four pairs of pixels, the weights of pixels 0 and 1 in the lanes of `wlo`, of 2
/// and 3 in `whi`. Each channel's p (256 - w) + q w is at most 255 * 256: no lane overflows.
inline __m128i Mix4(__m128i p, __m128i q, __m128i wlo, __m128i whi) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    auto half = [&](__m128i a, __m128i b, __m128i w) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(full, w)), _mm_mullo_epi16(b, w)), 8);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), wlo),
                            half(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), whi));
}

/// The low 32 bits of each lane's product (SSE2 has no such multiply of its own).
inline __m128i MulLo32(__m128i a, __m128i b) {
    const __m128i even = _mm_mul_epu32(a, b);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

/// True when all four premultiplied pixels are opaque.
inline bool Opaque4(__m128i s) {
    const __m128i ones = _mm_set1_epi32(-1);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(s, _mm_set1_epi32(0x00FFFFFF)), ones)) ==
           0xFFFF;
}

#endif

/// Where each target pixel of one axis samples the source: the two source pixels and the
/// weight of the second (0..256).
struct AxisSamples {
    std::vector<int> first, second;  // second is first or first + 1
    std::vector<uint16_t> weight;    // 0 where second is first
    std::vector<uint64_t> lanes;     // the weight in four 16-bit lanes, for Mix4
};

/// The samples of `count` target pixels spread over `size` source pixels; with borders
/// (`lo`/`hi` source pixels become `dlo`/`dhi` target pixels) each of the three parts is
/// spread by itself and samples only inside itself.
void BuildAxis(int count, int size, int lo, int hi, int dlo, int dhi, AxisSamples& out) {
    out.first.resize(size_t(count));
    out.second.resize(size_t(count));
    out.weight.resize(size_t(count));
    out.lanes.resize(size_t(count));
    const int parts[4] = {0, dlo, count - dhi, count};
    const int from[4] = {0, lo, size - hi, size};
    for (int p = 0; p < 3; ++p) {
        const int d0 = parts[p], d1 = parts[p + 1], s0 = from[p], s1 = from[p + 1];
        if (d1 <= d0)
            continue;
        const double k = double(s1 - s0) / double(d1 - d0);
        for (int i = d0; i < d1; ++i) {
            const double s = s0 + (i - d0 + 0.5) * k - 0.5;
            int i0 = int(std::floor(s));
            int w = int(std::lround((s - i0) * 256));
            int i1 = i0 + 1;
            // A part with no source pixels of its own (a border of 0 drawn wider than 0)
            // repeats the nearest pixel of the picture, never one past its end.
            const int last = std::min(std::max(s0, s1 - 1), size - 1);
            const int start = std::min(s0, last);
            i0 = std::clamp(i0, start, last), i1 = std::clamp(i1, start, last);
            if (i1 == i0)
                w = 0;  // the same either way; the four-pixel code then need not read i1
            out.first[size_t(i)] = i0;
            out.second[size_t(i)] = i1;
            out.weight[size_t(i)] = uint16_t(w);
            out.lanes[size_t(i)] = uint64_t(w) * 0x0001000100010001ull;
        }
    }
}

inline uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                       size_t(y) * size_t(s->pitch));
}

}  // namespace

bool CanBlendOnto(const SDL_Surface* target) {
    return target && target->pixels && target->format && target->format->BytesPerPixel == 4 &&
           target->format->Rmask == 0xFF0000 && target->format->Gmask == 0xFF00 &&
           target->format->Bmask == 0xFF && !(target->flags & SDL_RLEACCEL);
}

namespace {

template <bool kSimd>
void Stretched(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
               const SDL_Rect& dst, int fillWidth, const BlendPaint& paint, const int* srcBorders,
               const int* dstBorders) {
    if (!CanBlendOnto(target) || !src.data || src.width <= 0 || src.height <= 0 || dst.w <= 0 ||
        dst.h <= 0)
        return;
    SDL_Rect area{dst.x, dst.y, std::min(fillWidth, dst.w), dst.h};
    const SDL_Rect surface{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &clip, &area) || !SDL_IntersectRect(&area, &surface, &area))
        return;
    const bool sliced = srcBorders && dstBorders;
    const bool plain = paint.plain();
    const Factors f(paint);
    if (!sliced && src.width == dst.w && src.height == dst.h) {
        // One to one: every pixel its own.
        for (int y = area.y; y < area.y + area.h; ++y) {
            const uint32_t* in = src.data + size_t(y - dst.y) * size_t(src.rowStride());
            uint32_t* out = Row(target, y);
            int x = area.x;
            const int end = area.x + area.w;
#if defined(__SSE2__)
            if constexpr (kSimd) {
                for (; x + 4 <= end; x += 4) {
                    const __m128i s =
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + (x - dst.x)));
                    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF)
                        continue;  // all four transparent
                    __m128i* o = reinterpret_cast<__m128i*>(out + x);
                    if (plain && _mm_movemask_epi8(
                                     _mm_cmpeq_epi32(_mm_or_si128(s, _mm_set1_epi32(0x00FFFFFF)),
                                                     _mm_set1_epi32(-1))) == 0xFFFF) {
                        _mm_storeu_si128(o, s);  // all four opaque: what Over gives
                        continue;
                    }
                    _mm_storeu_si128(o, PaintOver4(s, _mm_loadu_si128(o), f, plain));
                }
            }
#endif
            for (; x < end; ++x) {
                uint32_t s = in[x - dst.x];
                if (!plain)
                    s = Paint(s, f);
                if (s >> 24)
                    out[x] = Over(s, out[x]);
            }
        }
        return;
    }
    AxisSamples xs, ys;
    BuildAxis(dst.w, src.width, sliced ? srcBorders[0] : 0, sliced ? srcBorders[2] : 0,
              sliced ? dstBorders[0] : 0, sliced ? dstBorders[2] : 0, xs);
    BuildAxis(dst.h, src.height, sliced ? srcBorders[3] : 0, sliced ? srcBorders[1] : 0,
              sliced ? dstBorders[3] : 0, sliced ? dstBorders[1] : 0, ys);
    // The source columns the area samples (the samples run left to right).
    const int c0 = xs.first[size_t(area.x - dst.x)];
    const int c1 = xs.second[size_t(area.x + area.w - 1 - dst.x)];
    std::vector<uint32_t> mixed(size_t(src.width) + 1);  // one more: read at weight 0
    for (int y = area.y; y < area.y + area.h; ++y) {
        const size_t j = size_t(y - dst.y);
        const uint32_t* r0 = src.data + size_t(ys.first[j]) * size_t(src.rowStride());
        const uint32_t* r1 = src.data + size_t(ys.second[j]) * size_t(src.rowStride());
        const uint16_t wy = ys.weight[j];
        // First the two source rows mixed, then along the row.
        int c = c0;
#if defined(__SSE2__)
        if constexpr (kSimd) {
            const __m128i wv = _mm_set1_epi16(short(wy));
            for (; c + 4 <= c1 + 1; c += 4)
                _mm_storeu_si128(
                    reinterpret_cast<__m128i*>(mixed.data() + c),
                    Mix4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + c)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + c)), wv, wv));
        }
#endif
        for (; c <= c1; ++c)
            mixed[size_t(c)] = Mix(r0[c], r1[c], wy);
        uint32_t* out = Row(target, y);
        int x = area.x;
        const int end = area.x + area.w;
#if defined(__SSE2__)
        if constexpr (kSimd) {
            for (; x + 4 <= end; x += 4) {
                const size_t i = size_t(x - dst.x);
                const int* a = &xs.first[i];
                // Each pixel's two neighbouring samples in one read: the second is the next one
                // (or has no weight).
                auto pair = [&](int k) {
                    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed.data() + a[k]));
                };
                const __m128i l01 = _mm_unpacklo_epi32(pair(0), pair(1));  // p0 p1 q0 q1
                const __m128i l23 = _mm_unpacklo_epi32(pair(2), pair(3));  // p2 p3 q2 q3
                const __m128i p = _mm_unpacklo_epi64(l01, l23), q = _mm_unpackhi_epi64(l01, l23);
                const __m128i* lanes = reinterpret_cast<const __m128i*>(xs.lanes.data() + i);
                const __m128i s = Mix4(p, q, _mm_loadu_si128(lanes), _mm_loadu_si128(lanes + 1));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF)
                    continue;
                __m128i* o = reinterpret_cast<__m128i*>(out + x);
                _mm_storeu_si128(o, PaintOver4(s, _mm_loadu_si128(o), f, plain));
            }
        }
#endif
        for (; x < end; ++x) {
            const size_t i = size_t(x - dst.x);
            uint32_t s = Mix(mixed[size_t(xs.first[i])], mixed[size_t(xs.second[i])], xs.weight[i]);
            if (!plain)
                s = Paint(s, f);
            if (s >> 24)
                out[x] = Over(s, out[x]);
        }
    }
}

template <bool kSimd>
void Mapped(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
            const SDL_Rect& bounds, const Affine2& toSource, const BlendPaint& paint) {
    if (!CanBlendOnto(target) || !src.data || src.width <= 0 || src.height <= 0)
        return;
    SDL_Rect area = bounds;
    const SDL_Rect surface{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &clip, &area) || !SDL_IntersectRect(&area, &surface, &area))
        return;
    const bool plain = paint.plain();
    const Factors f(paint);
    const int w = src.width, h = src.height;
    const ptrdiff_t stride = src.rowStride();
    // A source pixel outside the picture is transparent: the edges come out soft. A padded
    // picture has those pixels in memory, so they are read like any other.
    auto at = [&](int i, int j) -> uint32_t {
        if (!src.padded && (i < 0 || j < 0 || i >= w || j >= h))
            return 0u;
        return src.data[j * stride + i];
    };
    const Affine2& m = toSource;
    // One pixel: its source position from its own coordinates (not stepped along the row),
    // so that a part drawn alone gives the same result. False when it falls off the picture.
    auto sample = [&](int x, float rowU, float rowV, uint32_t& s) {
        const float px = float(x) + 0.5f;
        const float u = m.a * px + rowU, v = m.b * px + rowV;
        if (u <= -1 || v <= -1 || u >= float(w) || v >= float(h))
            return false;
        const int i0 = int(u + 1) - 1, j0 = int(v + 1) - 1;  // floor, as both are > -1
        const uint32_t wx = uint32_t((u - float(i0)) * 256 + 0.5f);
        const uint32_t wy = uint32_t((v - float(j0)) * 256 + 0.5f);
        s = Mix(Mix(at(i0, j0), at(i0 + 1, j0), wx), Mix(at(i0, j0 + 1), at(i0 + 1, j0 + 1), wx),
                wy);
        return true;
    };
    // The columns of a row whose centres may fall on the picture: where -1 < u < w and
    // -1 < v < h, widened by a pixel; each pixel is still tested by itself.
    auto span = [&](float k, float row, float size, float& lo, float& hi) {
        if (k == 0) {
            if (row <= -1 || row >= size)
                lo = 1, hi = 0;
            return;
        }
        const float a = (-1 - row) / k - 0.5f, b = (size - row) / k - 0.5f;
        lo = std::max(lo, std::min(a, b) - 1);
        hi = std::min(hi, std::max(a, b) + 1);
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* out = Row(target, y);
        const float py = float(y) + 0.5f;
        const float rowU = m.c * py + m.tx - 0.5f, rowV = m.d * py + m.ty - 0.5f;
        float lo = float(area.x), hi = float(area.x + area.w - 1);
        span(m.a, rowU, float(w), lo, hi);
        span(m.b, rowV, float(h), lo, hi);
        if (hi < lo)
            continue;
        int x = std::max(area.x, int(std::floor(lo)));
        const int end = std::min(area.x + area.w, int(std::ceil(hi)) + 1);
        auto blendOne = [&](int at) {
            uint32_t s;
            if (!sample(at, rowU, rowV, s) || s == 0)
                return;
            if (!plain)
                s = Paint(s, f);
            if (s >> 24)
                out[at] = Over(s, out[at]);
        };
#if defined(__SSE2__)
        if constexpr (kSimd) {
            // Four pixels at a time, with the same single-precision steps as sample(). A padded
            // picture takes every group (pixels off the picture are left as they are); otherwise
            // groups that reach past its edge go pixel by pixel.
            const __m128 ka = _mm_set1_ps(m.a), kb = _mm_set1_ps(m.b);
            const __m128 ru = _mm_set1_ps(rowU), rv = _mm_set1_ps(rowV);
            const __m128 one = _mm_set1_ps(1), scale = _mm_set1_ps(256), half = _mm_set1_ps(0.5f);
            const __m128 fw = _mm_set1_ps(float(w)), fh = _mm_set1_ps(float(h));
            const __m128 minusOne = _mm_set1_ps(-1);
            const __m128i ione = _mm_set1_epi32(1), stride32 = _mm_set1_epi32(int(stride));
            for (; x + 4 <= end; x += 4) {
                const __m128 px =
                    _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3)), half);
                const __m128 u = _mm_add_ps(_mm_mul_ps(ka, px), ru);
                const __m128 v = _mm_add_ps(_mm_mul_ps(kb, px), rv);
                // On the picture: -1 < u < w and -1 < v < h, as sample() tests.
                const __m128 on =
                    _mm_and_ps(_mm_and_ps(_mm_cmpgt_ps(u, minusOne), _mm_cmplt_ps(u, fw)),
                               _mm_and_ps(_mm_cmpgt_ps(v, minusOne), _mm_cmplt_ps(v, fh)));
                const int onMask = _mm_movemask_ps(on);
                if (onMask == 0)
                    continue;
                // Without padding, every read must lie inside: 0 <= u, u + 1 < w, likewise v.
                if (!src.padded) {
                    const __m128 inside =
                        _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(u, _mm_setzero_ps()),
                                              _mm_cmplt_ps(_mm_add_ps(u, one), fw)),
                                   _mm_and_ps(_mm_cmpge_ps(v, _mm_setzero_ps()),
                                              _mm_cmplt_ps(_mm_add_ps(v, one), fh)));
                    if (_mm_movemask_ps(inside) != 0xF) {
                        for (int k = 0; k < 4; ++k)
                            blendOne(x + k);
                        continue;
                    }
                }
                const __m128i onLanes = _mm_castps_si128(on);
                const __m128i i0 = _mm_and_si128(
                    _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(u, one)), ione), onLanes);
                const __m128i j0 = _mm_and_si128(
                    _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(v, one)), ione), onLanes);
                const __m128i wx = _mm_cvttps_epi32(
                    _mm_add_ps(_mm_mul_ps(_mm_sub_ps(u, _mm_cvtepi32_ps(i0)), scale), half));
                const __m128i wy = _mm_cvttps_epi32(
                    _mm_add_ps(_mm_mul_ps(_mm_sub_ps(v, _mm_cvtepi32_ps(j0)), scale), half));
                // Each pixel's four source pixels in two reads of two: the offsets of its top
                // left one (off-picture lanes read pixel (0, 0) and are dropped below).
                alignas(16) int at4[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(at4),
                                _mm_add_epi32(MulLo32(j0, stride32), i0));
                auto pairAt = [&](int k, ptrdiff_t down) {
                    return _mm_loadl_epi64(
                        reinterpret_cast<const __m128i*>(src.data + at4[k] + down));
                };
                const __m128i t01 = _mm_unpacklo_epi32(pairAt(0, 0), pairAt(1, 0));
                const __m128i t23 = _mm_unpacklo_epi32(pairAt(2, 0), pairAt(3, 0));
                const __m128i b01 = _mm_unpacklo_epi32(pairAt(0, stride), pairAt(1, stride));
                const __m128i b23 = _mm_unpacklo_epi32(pairAt(2, stride), pairAt(3, stride));
                __m128i wxl, wxh, wyl, wyh;
                SpreadWeights(wx, wxl, wxh);
                SpreadWeights(wy, wyl, wyh);
                const __m128i top =
                    Mix4(_mm_unpacklo_epi64(t01, t23), _mm_unpackhi_epi64(t01, t23), wxl, wxh);
                const __m128i bottom =
                    Mix4(_mm_unpacklo_epi64(b01, b23), _mm_unpackhi_epi64(b01, b23), wxl, wxh);
                const __m128i sv = _mm_and_si128(Mix4(top, bottom, wyl, wyh), onLanes);
                __m128i* o = reinterpret_cast<__m128i*>(out + x);
                if (f.a == 256 && Opaque4(sv)) {
                    // Opaque under a paint of full alpha: they replace what is there.
                    _mm_storeu_si128(o, plain ? sv : PaintOver4(sv, sv, f, false, true));
                    continue;
                }
                const __m128i d = _mm_loadu_si128(o);
                // Transparent results leave their pixel as it is, as the one-pixel code does.
                const __m128i keep = _mm_cmpeq_epi32(sv, _mm_setzero_si128());
                if (_mm_movemask_epi8(keep) == 0xFFFF)
                    continue;
                const __m128i blended = PaintOver4(sv, d, f, plain);
                _mm_storeu_si128(
                    o, _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, blended)));
            }
        }
#endif
        for (; x < end; ++x)
            blendOne(x);
    }
}

template <bool kSimd>
void Fill(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, uint32_t colour) {
    SDL_Rect area = rect;
    const SDL_Rect surface{0, 0, target ? target->w : 0, target ? target->h : 0};
    if (!CanBlendOnto(target) || (colour >> 24) == 0 || !SDL_IntersectRect(&area, &clip, &area) ||
        !SDL_IntersectRect(&area, &surface, &area))
        return;
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* out = Row(target, y) + area.x;
        if ((colour >> 24) == 255) {
            std::fill_n(out, area.w, colour);
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        if constexpr (kSimd) {
            const __m128i s = _mm_set1_epi32(int(colour));
            const Factors f{BlendPaint{}};
            for (; x + 4 <= area.w; x += 4) {
                __m128i* o = reinterpret_cast<__m128i*>(out + x);
                _mm_storeu_si128(o, PaintOver4(s, _mm_loadu_si128(o), f, true));
            }
        }
#endif
        for (; x < area.w; ++x)
            out[x] = Over(colour, out[x]);
    }
}

template <bool kSimd>
void Runs(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src, const PixelRuns& runs,
          const SDL_Rect& dst, int fillWidth, const BlendPaint& paint) {
    SDL_Rect area{dst.x, dst.y, std::min(fillWidth, dst.w), dst.h};
    const SDL_Rect surface{0, 0, target ? target->w : 0, target ? target->h : 0};
    if (!CanBlendOnto(target) || !src.data || dst.w != src.width || dst.h != src.height ||
        runs.rowStart.size() != size_t(src.height) + 1 || !SDL_IntersectRect(&area, &clip, &area) ||
        !SDL_IntersectRect(&area, &surface, &area))
        return;
    const bool plain = paint.plain();
    const Factors f(paint);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const size_t j = size_t(y - dst.y);
        const uint32_t* in = src.data + j * size_t(src.rowStride());
        uint32_t* out = Row(target, y);
        for (uint32_t k = runs.rowStart[j]; k < runs.rowStart[j + 1]; ++k) {
            const PixelRuns::Run& run = runs.runs[k];
            const int x0 = std::max(dst.x + run.x, area.x);
            const int x1 = std::min(dst.x + run.x + run.count, area.x + area.w);
            if (x0 >= x1)
                continue;
            const uint32_t* s = in + (x0 - dst.x);
            if (run.opaque && plain) {
                std::memcpy(out + x0, s, size_t(x1 - x0) * 4);
                continue;
            }
            int x = x0;
            // Opaque pixels painted at full alpha stay opaque: they replace what is there.
            const bool covers = run.opaque && paint.a == 255;
#if defined(__SSE2__)
            if constexpr (kSimd) {
                auto in4 = [&](int at) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + (at - x0)));
                };
                if (covers) {
                    for (; x + 4 <= x1; x += 4)
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                                         PaintOver4(in4(x), in4(x), f, false, true));
                } else {
                    for (; x + 4 <= x1; x += 4) {
                        __m128i* o = reinterpret_cast<__m128i*>(out + x);
                        _mm_storeu_si128(o, PaintOver4(in4(x), _mm_loadu_si128(o), f, plain));
                    }
                }
            }
#endif
            if (covers) {
                for (; x < x1; ++x)
                    out[x] = Paint(s[x - x0], f);
                continue;
            }
            for (; x < x1; ++x) {
                uint32_t p = s[x - x0];
                if (!plain)
                    p = Paint(p, f);
                if (p >> 24)
                    out[x] = Over(p, out[x]);
            }
        }
    }
}

}  // namespace

PixelRuns FindRuns(const uint32_t* pixels, int width, int height) {
    PixelRuns out;
    out.rowStart.reserve(size_t(height) + 1);
    // Opaque stretches shorter than this are blended with their neighbours: a copy call
    // costs more than blending a few pixels.
    constexpr int kShortest = 8;
    for (int y = 0; y < height; ++y) {
        out.rowStart.push_back(uint32_t(out.runs.size()));
        const uint32_t* row = pixels + size_t(y) * size_t(width);
        int x = 0;
        while (x < width) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width && (row[end] >> 24) != 0)
                ++end;
            // x..end is drawn: cut into opaque runs long enough and blended ones between.
            int from = x;
            for (int i = x; i < end;) {
                int j = i;
                while (j < end && (row[j] >> 24) == 255)
                    ++j;
                if (j - i >= kShortest) {
                    if (i > from)
                        out.runs.push_back({uint16_t(from), uint16_t(i - from), false});
                    out.runs.push_back({uint16_t(i), uint16_t(j - i), true});
                    from = j;
                }
                i = std::max(j, i + 1);
            }
            if (end > from)
                out.runs.push_back({uint16_t(from), uint16_t(end - from), false});
            x = end;
        }
    }
    out.rowStart.push_back(uint32_t(out.runs.size()));
    return out;
}

void BlendRuns(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
               const PixelRuns& runs, const SDL_Rect& dst, int fillWidth, const BlendPaint& paint) {
    Runs<true>(target, clip, src, runs, dst, fillWidth, paint);
}

void FillRect(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, uint32_t colour) {
    Fill<true>(target, clip, rect, colour);
}

void CopyPixels(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* src, int stride,
                const SDL_Rect& dst) {
    SDL_Rect area = dst;
    const SDL_Rect surface{0, 0, target ? target->w : 0, target ? target->h : 0};
    if (!CanBlendOnto(target) || !src || !SDL_IntersectRect(&area, &clip, &area) ||
        !SDL_IntersectRect(&area, &surface, &area))
        return;
    for (int y = area.y; y < area.y + area.h; ++y)
        std::memcpy(Row(target, y) + area.x,
                    src + size_t(y - dst.y) * size_t(stride) + size_t(area.x - dst.x),
                    size_t(area.w) * 4);
}

void BlendStretched(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
                    const SDL_Rect& dst, int fillWidth, const BlendPaint& paint,
                    const int* srcBorders, const int* dstBorders) {
    Stretched<true>(target, clip, src, dst, fillWidth, paint, srcBorders, dstBorders);
}

void BlendMapped(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
                 const SDL_Rect& bounds, const Affine2& toSource, const BlendPaint& paint) {
    Mapped<true>(target, clip, src, bounds, toSource, paint);
}

namespace portable {

void BlendStretched(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
                    const SDL_Rect& dst, int fillWidth, const BlendPaint& paint,
                    const int* srcBorders, const int* dstBorders) {
    Stretched<false>(target, clip, src, dst, fillWidth, paint, srcBorders, dstBorders);
}

void BlendMapped(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
                 const SDL_Rect& bounds, const Affine2& toSource, const BlendPaint& paint) {
    Mapped<false>(target, clip, src, bounds, toSource, paint);
}

void FillRect(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, uint32_t colour) {
    Fill<false>(target, clip, rect, colour);
}

void BlendRuns(SDL_Surface* target, const SDL_Rect& clip, const PremulPixels& src,
               const PixelRuns& runs, const SDL_Rect& dst, int fillWidth, const BlendPaint& paint) {
    Runs<false>(target, clip, src, runs, dst, fillWidth, paint);
}

}  // namespace portable

/// x a / 255 rounded, without a division.
inline uint32_t Times(uint32_t x, uint32_t a) {
    const uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

void Premultiply(const uint8_t* rgba, size_t count, uint32_t* out) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = rgba + i * 4;
        const uint32_t a = p[3];
        out[i] = (a << 24) | (Times(p[0], a) << 16) | (Times(p[1], a) << 8) | Times(p[2], a);
    }
}

void PremultiplyArgb(const uint32_t* argb, size_t count, uint32_t* out) {
    size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, with the same rounding as Times.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    auto times = [&](__m128i x) {
        __m128i a = _mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb + i));
        const __m128i c =
            _mm_packus_epi16(times(_mm_unpacklo_epi8(p, zero)), times(_mm_unpackhi_epi8(p, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_andnot_si128(alpha, c), _mm_and_si128(p, alpha)));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t p = argb[i], a = p >> 24;
        out[i] = a == 0 ? 0u
                        : (a << 24) | (Times((p >> 16) & 0xFF, a) << 16) |
                              (Times((p >> 8) & 0xFF, a) << 8) | Times(p & 0xFF, a);
    }
}

}  // namespace lb::sdl
