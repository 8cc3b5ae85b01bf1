#pragma once
// SpriteTextures: GPU copies of sprites, with their grey and silhouette variants.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/platform/sdl/ScaledBlend.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lb::sdl {

/// Surfaces for blending a translucent picture straight onto the software renderer's window
/// surface: the picture run-length coded (transparent runs skipped, opaque runs copied) and,
/// when it has one, its band of fully opaque rows without alpha, copied row by row.
struct BlendSurfaces {
    SDL_Surface* coded = nullptr;
    SDL_Surface* band = nullptr;
    int bandTop = 0;  // first row of the band; it holds band->h rows
};

/// Where a sprite's look lies in a texture shared with other small pictures (an atlas
/// page): the texture and the corners of the sprite's pixels in its coordinates (0 to 1).
struct AtlasPlace {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

/// Uploads sprites on first use and keeps them by Sprite::id until unused for a while.
/// Besides the colour texture a sprite can have a grey one (the luminance of the sprite
/// tinted by a colour) and a silhouette (black, same alpha) used to blend partly grey images
/// exactly. Each can also be made at a given pixel size (resampled once, by area), which lets
/// the software renderer copy it one to one instead of scaling it every frame.
class SpriteTextures {
public:
    /// Colour: the pixels. Grey: their luminance times the tint (0xRRGGBB). Silhouette: black
    /// with their alpha. Baked: the finished look for drawing without any modulation: the
    /// tint (0xAARRGGBB) applied and blended towards its luminance by `grey` / 255.
    enum class Variant : uint8_t { Colour, Grey, Silhouette, Baked };

    /// What a texture shows: the sprite, its variant with the tint and grey that variant
    /// takes, the size (0: the sprite's own), the turn (tenths of a degree) and the nine-slice
    /// layout (the destination borders, 0 when not sliced). The one key of every cache here.
    struct PictureKey {
        uint64_t sprite = 0;
        Variant variant = Variant::Colour;
        uint32_t tint = 0;
        int width = 0, height = 0;
        uint8_t grey = 0;
        int angle = 0;
        uint64_t layout = 0;
        auto operator<=>(const PictureKey&) const = default;
    };

    explicit SpriteTextures(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The texture of a variant (`tint` and `grey` as the variant says, else ignored), at the
    /// sprite's own size when `width` or `height` is 0. Null when the sprite has no valid
    /// pixels. A non-zero `angle` (tenths of a degree, clockwise on screen) gives the picture
    /// turned inside its bounding box.
    SDL_Texture* Get(const Sprite& sprite, Variant variant, uint32_t tint = 0xFFFFFF, int width = 0,
                     int height = 0, uint8_t grey = 0, int angle = 0);
    /// The texture of a variant nine-sliced at `width` x `height` pixels, its borders made
    /// `borders` pixels (left, bottom, right, top, as Sprite::border) and each of the nine
    /// areas resampled on its own, so that no area bleeds into its neighbours.
    SDL_Texture* GetSliced(const Sprite& sprite, Variant variant, uint32_t tint, int width,
                           int height, const int borders[4], uint8_t grey = 0);
    /// A variant at the sprite's own size on an atlas page shared with other small pictures,
    /// so that the GPU painter draws runs of different pictures in one call; a null texture
    /// for pictures too large for a page, without valid pixels, or when the pages are full.
    AtlasPlace InAtlas(const Sprite& sprite, Variant variant, uint32_t tint = 0xFFFFFF);
    /// The largest side a picture on an atlas page may have, the side of a page, and the
    /// most pages kept.
    static constexpr int kAtlasLargest = 256, kAtlasPage = 1024, kAtlasPages = 6;
    /// The blend surfaces of a partly transparent texture returned by Get or GetSliced (none
    /// unless enabled by SetTargetFormat).
    BlendSurfaces Blendable(SDL_Texture* texture) const;
    /// Makes opaque textures in the render target's format when it is XRGB8888, so that they
    /// are copied by plain row copies, and keeps Blendable surfaces. 0 (the default): every
    /// texture is ARGB8888, with no surfaces.
    void SetTargetFormat(uint32_t format) { m_targetFormat = format; }
    /// The sprite's pixels premultiplied, for drawing it at a size or turn that changes
    /// every frame: from the smallest of its halvings still at least `width` x `height` (its
    /// own pixels with 0), padded, kept while in use. Empty when the sprite has no valid
    /// pixels.
    PremulPixels Premultiplied(const Sprite& sprite, int width = 0, int height = 0);
    /// The sprite resampled once to exactly `width` x `height` and premultiplied, kept while
    /// in use: a look that changes every frame (a grey fade) is then blended from it.
    PremulPixels PremultipliedAt(const Sprite& sprite, int width, int height);
    /// True when every pixel of the sprite is opaque (it can be copied without blending).
    bool IsOpaque(const Sprite& sprite) { return CoverageOf(sprite) == Coverage::Opaque; }
    /// True when every pixel of the sprite is fully transparent (drawing it changes nothing).
    bool IsClear(const Sprite& sprite) { return CoverageOf(sprite) == Coverage::Clear; }
    /// Marks what is fetched from now on as kept: it stays, unused or not, until the next
    /// StartKeeping (or the byte budget needs it). The software renderer keeps what it drew
    /// its static layer with: that layer is shown from a picture for long stretches, and its
    /// copies (the whole-window background) are the costliest to make again.
    void StartKeeping() {
        ++m_keepGeneration;
        m_keeping = true;
    }
    /// Adds what is fetched from now on to the kept set, without dropping the set.
    void ResumeKeeping() { m_keeping = m_keepGeneration != 0; }
    void StopKeeping() { m_keeping = false; }
    /// Frees textures unused for `maxIdleFrames` frames; call once per frame.
    void EndFrame(int maxIdleFrames = 600);
    /// Frees every texture (the renderer lost them).
    void Clear();
    /// Frees every texture and every copy of pixels kept for drawing (low memory), answering
    /// the bytes they held.
    size_t Release();
    size_t size() const { return m_entries.size(); }
    /// Bytes of texture memory held.
    size_t bytes() const {
        return m_bytes + m_pages.size() * size_t(kAtlasPage) * size_t(kAtlasPage) * 4;
    }
    /// Beyond this many bytes of textures the least recently used ones are freed (what a
    /// frame uses stays, however much: the title at 1080 x 1920 uses 27 MB).
    static constexpr size_t kMaxBytes = size_t(24) << 20;
    /// Copies of at least this many bytes are freed after a second unused.
    static constexpr size_t kLargeBytes = size_t(1) << 20;
    /// Number of textures made at a size other than the sprite's own.
    size_t resampledCount() const;

private:
    enum class Coverage : uint8_t { Opaque, Clear, Mixed };
    Coverage CoverageOf(const Sprite& sprite);
    using Key = PictureKey;
    struct Entry {
        SDL_Texture* texture;
        uint64_t lastFrame;
        size_t bytes;
        BlendSurfaces blend;
        uint64_t kept = 0;  // the keeping generation it was last fetched in
    };
    bool Kept(const Entry& e) const { return e.kept != 0 && e.kept == m_keepGeneration; }
    SDL_Texture* Find(const Sprite& sprite, Variant variant, uint32_t tint, int width, int height,
                      uint8_t grey, int angle, const int* borders);
    void Erase(std::map<Key, Entry>::iterator it);
    SDL_Texture* Upload(const Key& key, int width, int height, const uint8_t* rgba);
    /// `rgba` (`sw` x `sh`) resampled to `width` x `height` and uploaded.
    SDL_Texture* UploadResampled(const Key& key, const uint8_t* rgba, int sw, int sh, int width,
                                 int height);
    SDL_Texture* Upload(const Key& key, int width, int height, uint32_t* argb, bool opaque);
    /// The pixels of `variant` made from `level` (`count` RGBA pixels): `level` itself for
    /// the colour, else `out` filled.
    static const uint8_t* VariantPixels(const uint8_t* level, size_t count, Variant variant,
                                        uint32_t tint, uint8_t grey, std::vector<uint8_t>& out);
    struct AtlasPage {
        SDL_Texture* texture = nullptr;
        ShelfPacker packer{kAtlasPage};
        uint64_t lastFrame = 0;
    };
    struct AtlasEntry {
        AtlasPage* page;
        AtlasPlace place;
    };
    /// Frees the atlas pages unused for `maxIdleFrames` frames, with what they hold.
    void AgeAtlas(int maxIdleFrames);
    void ClearAtlas();
    /// The smallest of the sprite's successive halvings that is at least `width` x `height`
    /// (the sprite's own pixels when none is), with its size in `lw` x `lh`.
    const uint8_t* Level(const Sprite& sprite, int width, int height, int& lw, int& lh);
    /// The sprite's own pixels resampled to `width` x `height`, kept while in use.
    const std::vector<uint8_t>& Sized(const Sprite& sprite, int width, int height);

    SDL_Renderer* m_renderer;
    std::map<Key, Entry> m_entries;
    std::map<uint64_t, Coverage> m_coverage;
    struct Mips {
        std::vector<std::vector<uint8_t>> levels;  // half, quarter, ... of the sprite
        uint64_t lastFrame = 0;
    };
    std::map<uint64_t, Mips> m_mips;
    struct Resized {
        std::vector<uint8_t> rgba;
        std::vector<uint32_t> premul;  // made on first use
        uint64_t lastFrame = 0;
    };
    std::map<std::tuple<uint64_t, int, int>, Resized> m_sized;
    struct Premul {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    std::map<std::pair<uint64_t, int>, Premul> m_premul;  // by sprite and width
    std::map<SDL_Texture*, BlendSurfaces> m_surfaces;
    std::vector<std::unique_ptr<AtlasPage>> m_pages;
    std::map<Key, AtlasEntry> m_atlas;
    uint32_t m_targetFormat = 0;
    uint64_t m_frame = 0;
    uint64_t m_keepGeneration = 0;
    bool m_keeping = false;
    size_t m_bytes = 0;
};

/// A copy of ARGB8888 pixels (`stride` pixels a row) as a surface set up to be blended with
/// run-length coding.
SDL_Surface* MakeBlendable(const uint32_t* argb, int width, int height, int stride);
/// Frees both surfaces.
void FreeBlendSurfaces(BlendSurfaces& b);

/// Resamples straight-alpha RGBA pixels to `dw` x `dh` by averaging the covered area
/// (alpha-weighted, so that transparent pixels do not darken edges).
std::vector<uint8_t> ResampleRgba(const uint8_t* src, int sw, int sh, int dw, int dh);

/// Nine-slices straight-alpha RGBA pixels to `dw` x `dh`: the borders (left, bottom, right,
/// top) of `srcBorder` pixels become `dstBorder` pixels, each area resampled by itself.
std::vector<uint8_t> SliceRgba(const uint8_t* src, int sw, int sh, const int srcBorder[4], int dw,
                               int dh, const int dstBorder[4]);

/// Turns straight-alpha RGBA pixels by `degrees` (clockwise, y down) about their centre, with
/// bilinear filtering, into their bounding box of `bw` x `bh`.
std::vector<uint8_t> TurnRgba(const uint8_t* src, int w, int h, double degrees, int& bw, int& bh);

}  // namespace lb::sdl
