/*
 * Turns laid-out texts into ARGB pictures and caches them under a key built from the text and its
 * style. Get lays out and renders on a miss, stamps the entry with the current frame and, when the
 * entry's pixels are kept for the atlas, has Locate settle where it is drawn from. A picture may
 * live on an atlas page, in a texture its entry owns, or as premultiplied pixels in memory, the
 * last two also together. EndFrame advances the frame counter that the stamps are measured against
 * and drops entries left idle too long.
 */
#include "engine/platform/sdl/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/ScaledBlend.h"

namespace lb::sdl {

namespace {

// Clamping comes first so that an out-of-range colour saturates instead of wrapping in the cast.
// 0.5 gives 127.5, which rounds to 128.
uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

/// The look that marks a text's key on the atlas pages (sprites' looks never set it).
constexpr uint64_t kAtlasLook = uint64_t(1) << 63;

// The text goes last, after the style fields, so a '|' inside it cannot be taken for a separator.
// "Hello" at size 24 and 1.5 pixels per unit, opaque white, unwrapped, plain weight, rich, left,
// spacing 1, gives "36|0|nr0|1000|255,255,255,255|15000|Hello".
std::string CacheKey(const std::string& text, const TextStyle& s, int hAlign) {
    const int px = int(std::lround(s.fontSize * s.pixelsPerUnit));
    const int wrap = s.wrapWidth > 0 ? int(std::lround(s.wrapWidth * s.pixelsPerUnit)) : 0;
    std::string key;
    key.reserve(text.size() + 48);
    key += std::to_string(px) + '|' + std::to_string(wrap) + '|' + (s.bold ? 'b' : 'n') +
           (s.richText ? 'r' : 'p') + char('0' + hAlign) + '|' +
           std::to_string(int(std::lround(s.lineSpacing * 1000))) + '|' +
           std::to_string(Byte(s.color.r)) + ',' + std::to_string(Byte(s.color.g)) + ',' +
           std::to_string(Byte(s.color.b)) + ',' + std::to_string(Byte(s.color.a)) + '|';
    // Sizes given by <size> markup scale with the pixels per unit too.
    key += std::to_string(std::lround(s.pixelsPerUnit * 10000)) + '|';
    key += text;
    return key;
}

}  // namespace

// Destroys just the texture the entry owns; a place on an atlas page leaves `texture` null and the
// page is not touched. Resetting the whole struct also drops `place`, which may name the texture
// just destroyed.
void TextTextures::Free(TextTexture& tex) {
    if (tex.texture)
        SDL_DestroyTexture(tex.texture);
    tex = {};
}

TextTextures::TextTextures(SDL_Renderer* renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_fonts(fonts) {}

TextTextures::~TextTextures() {
    Clear();
}

void TextTextures::Clear() {
    for (auto& [key, entry] : m_entries)
        Free(entry.tex);
    m_entries.clear();
}

// The sum has to be taken before Clear empties the map. A 100 by 20 picture counts 100 * 20 * 4 =
// 8000 bytes, and 8000 more for each copy of its pixels kept in memory.
size_t TextTextures::Release() {
    size_t bytes = 0;
    for (const auto& [key, entry] : m_entries)
        bytes += size_t(entry.tex.width) * size_t(entry.tex.height) * 4 +
                 (entry.tex.premultiplied.size() + entry.argb.size()) * 4;
    Clear();
    return bytes;
}

// The reference points into the map, whose elements stay where they are when others are added. It
// holds until EndFrame, Clear or Release removes the entry.
const TextTexture& TextTextures::Get(const std::string& text, const TextStyle& style, int hAlign) {
    std::string key = CacheKey(text, style, hAlign);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        TextBlock block = LayoutText(m_fonts, text, style);
        Entry e;
        // Render fills `argb` only for a picture with ink that fits a page, so an empty `argb`
        // afterwards means the entry takes no part in the atlas. Ids start at 1, since 0 says just
        // that, and are not reused after Clear, so a new entry cannot match an old one's key.
        e.tex = Render(block, hAlign, m_atlas ? &e.argb : nullptr);
        if (!e.argb.empty())
            e.id = ++m_lastId;
        it = m_entries.emplace(std::move(key), std::move(e)).first;
    }
    Entry& e = it->second;
    e.lastFrame = m_frame;
    // Asked on hits too: the pages may have been emptied since the last call, which would leave
    // the stored place stale.
    if (e.id)
        Locate(e);
    return e.tex;
}

void TextTextures::Locate(Entry& e) {
    TextTexture& tex = e.tex;
    if (tex.texture)
        return;  // the pages were full: it has a texture of its own from then on
    // Texts are lasting pictures: a label stays for minutes, and a score that counts up
    // leaves its old pictures behind only until the pages are next emptied.
    const AtlasPages::Key key{e.id, kAtlasLook};
    tex.place = m_atlas->Find(key);
    if (!tex.place.texture)
        tex.place =
            m_atlas->Place(key, /*passing=*/false, tex.width, tex.height, e.argb.data(), tex.width);
    if (tex.place.texture)
        return;
    // The pages took no copy, so the entry gets its own texture. If that fails as well, `place`
    // stays null and the next Get tries again, as `argb` is still held.
    tex.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    tex.width, tex.height);
    if (!tex.texture) {
        Log::Error(std::string("Text texture could not be created: ") + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(tex.texture, nullptr, e.argb.data(), tex.width * 4);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    tex.place = {tex.texture};
}

void TextTextures::EndFrame(int maxIdleFrames) {
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // An entry used in the frame now ending has age 1 here, as the counter has just moved on.
        // With the default of 180, one last used in frame 0 goes when the counter reaches 181.
        if (m_frame - it->second.lastFrame > uint64_t(maxIdleFrames)) {
            Free(it->second.tex);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    m_fonts.Trim();
}

// Works in three passes: segments are drawn to surfaces while a box grows around them, the
// surfaces are composed into one buffer, and the buffer is cropped to its visible pixels. The
// block's size is set before any early return, so it is known even for a text without ink.
TextTexture TextTextures::Render(const TextBlock& block, int hAlign, std::vector<uint32_t>* atlas) {
    TextTexture out;
    out.blockWidth = block.width;
    out.blockHeight = block.height;
    // Render every segment and find the box that holds the block and all of the ink.
    struct Piece {
        SDL_Surface* surface;
        int x, y;
    };
    std::vector<Piece> pieces;
    // The box starts as the block itself and can only grow, so minX and minY never rise above 0.
    int minX = 0, minY = 0, maxX = block.width, maxY = block.height;
    for (const TextLine& line : block.lines) {
        const int lineX = hAlign == 0   ? 0
                          : hAlign == 1 ? (block.width - line.width) / 2
                                        : block.width - line.width;
        for (const TextSegment& seg : line.segments) {
            TTF_Font* font = m_fonts.Font(seg.face, seg.pixelSize, seg.script);
            if (!font || seg.text.empty())
                continue;
            const SDL_Color c{Byte(seg.color.r), Byte(seg.color.g), Byte(seg.color.b), 255};
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, seg.text.c_str(), c);
            if (!s)
                continue;
            // The loops below read pixels as 32-bit values with alpha in the top byte, so any
            // other format is converted first.
            if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                if (!conv)
                    continue;
                s = conv;
            }
            const int x = lineX + seg.x;
            // Puts fonts of different heights on one baseline: with a line ascent of 30, a font
            // whose ascent is 22 starts 8 pixels below the line's top.
            const int y = line.top + line.ascent - TTF_FontAscent(font);
            minX = std::min(minX, x), minY = std::min(minY, y);
            maxX = std::max(maxX, x + s->w), maxY = std::max(maxY, y + s->h);
            pieces.push_back({s, x, y});
            // The segment's own alpha (from <color=#RRGGBBAA>) scales its coverage.
            if (seg.color.a < 1) {
                const uint32_t a = Byte(seg.color.a);
                SDL_LockSurface(s);
                for (int row = 0; row < s->h; ++row) {
                    auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                          row * s->pitch);
                    for (int col = 0; col < s->w; ++col) {
                        // Adding 127 rounds to the nearest value instead of down: full coverage
                        // 255 at alpha 128 gives (32640 + 127) / 255 = 128.
                        const uint32_t pa = ((p[col] >> 24) * a + 127) / 255;
                        p[col] = (p[col] & 0x00FFFFFF) | (pa << 24);
                    }
                }
                SDL_UnlockSurface(s);
            }
        }
    }
    if (pieces.empty())
        return out;
    out.width = maxX - minX;
    out.height = maxY - minY;
    // Ink that reaches 3 pixels left of the block makes minX -3, so the block begins at column 3
    // of the picture.
    out.originX = -minX;
    out.originY = -minY;
    // Compose: where pieces overlap (side bearings), the more opaque pixel wins, so that no
    // edge is darkened by blending onto the transparent background.
    std::vector<uint32_t> pixels(size_t(out.width) * size_t(out.height), 0);
    for (const Piece& piece : pieces) {
        SDL_Surface* s = piece.surface;
        SDL_LockSurface(s);
        for (int row = 0; row < s->h; ++row) {
            const auto* src = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
            // Subtracting the box's corner turns block coordinates into buffer ones; the box holds
            // every piece, so the copy stays inside the buffer.
            uint32_t* dst = pixels.data() + size_t(row + piece.y - minY) * size_t(out.width) +
                            size_t(piece.x - minX);
            for (int col = 0; col < s->w; ++col)
                if ((src[col] >> 24) > (dst[col] >> 24))
                    dst[col] = src[col];
        }
        SDL_UnlockSurface(s);
        // The surfaces are owned by `pieces` as bare pointers until here; an early return added
        // between the first push and this loop would have to free them.
        SDL_FreeSurface(s);
    }
    // Keep only the box of the ink: texts are mostly empty space (a line's full height, a
    // block as wide as its rectangle), and every pixel of the texture is blended when drawn.
    int x0 = out.width, y0 = out.height, x1 = 0, y1 = 0;
    // The bounds start inside out and x1 and y1 are exclusive, so a buffer with no visible pixel
    // leaves x1 <= x0 and is caught below.
    for (int y = 0; y < out.height; ++y) {
        const uint32_t* row = pixels.data() + size_t(y) * size_t(out.width);
        for (int x = 0; x < out.width; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = y + 1;
            }
    }
    if (x1 <= x0 || y1 <= y0)
        return out;  // nothing visible
    // Rows in the buffer stay this far apart after the crop, so the old width is kept for stepping
    // and for the upload's pitch.
    const int stride = out.width;
    out.width = x1 - x0;
    out.height = y1 - y0;
    // The origin may turn negative: cropping 5 empty columns from a picture with origin 0 puts the
    // block's corner at -5, left of the picture.
    out.originX -= x0;
    out.originY -= y0;
    const uint32_t* first = pixels.data() + size_t(y0) * size_t(stride) + size_t(x0);
    // The rows are packed tightly for the atlas, and neither a texture nor premultiplied pixels
    // are made on this path; Get has Locate find the place afterwards.
    if (atlas && out.width <= AtlasPages::kLargest && out.height <= AtlasPages::kLargest) {
        atlas->resize(size_t(out.width) * size_t(out.height));
        for (int y = 0; y < out.height; ++y)
            std::copy_n(first + size_t(y) * size_t(stride), out.width,
                        atlas->data() + size_t(y) * size_t(out.width));
        return out;
    }
    if (m_renderer) {
        out.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, out.width, out.height);
        if (!out.texture) {
            Log::Error(std::string("Text texture could not be created: ") + SDL_GetError());
            return out;
        }
        out.place = {out.texture};
        SDL_UpdateTexture(out.texture, nullptr, first, stride * 4);
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    }
    if (m_blendable || !m_renderer) {
        out.premultiplied.resize(size_t(out.width) * size_t(out.height));
        for (int y = 0; y < out.height; ++y)
            PremultiplyArgb(first + size_t(y) * size_t(stride), size_t(out.width),
                            out.premultiplied.data() + size_t(y) * size_t(out.width));
    }
    return out;
}

}  // namespace lb::sdl
