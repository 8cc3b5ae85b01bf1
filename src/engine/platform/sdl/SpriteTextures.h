#pragma once
// SpriteTextures: copies of sprites for drawing, with their grey and silhouette variants.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/platform/sdl/AtlasPages.h"
#include "engine/platform/sdl/ScaledBlend.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lb::sdl {

/// A copy of a picture in memory, for the software painter: premultiplied ARGB8888 pixels,
/// `width` x `height`, with `opaque` when every pixel is.
struct PixelCopy {
    const uint32_t* data = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
    const PixelRuns* runs = nullptr;  // of a picture that is not opaque
};

/// Uploads sprites on first use and keeps them by Sprite::id until unused for a while.
/// Besides the colour texture a sprite can have a grey one (the luminance of the sprite
/// tinted by a colour) and a silhouette (black, same alpha) used to blend partly grey images
/// exactly. Each can also be made at a given pixel size (resampled once, by area), which lets
/// the software painter copy it one to one instead of scaling it every frame. Made without a
/// renderer, it keeps the copies as pixels in memory (Pixels) instead of textures.
class SpriteTextures {
public:
    /// Colour: the pixels. Grey: their luminance times the tint (0xRRGGBB). Silhouette: black
    /// with their alpha. Baked: the finished look for drawing without any modulation: the
    /// tint (0xAARRGGBB) applied and blended towards its luminance by `grey` / 255.
    enum class Variant : uint8_t { Colour, Grey, Silhouette, Baked };

    /// What a texture shows: the sprite, its variant with the tint and grey that variant
    /// takes, the size (0: the sprite's own) and the nine-slice layout (the destination borders, 0
    /// when not sliced). The one key of every cache here.
    struct PictureKey {
        uint64_t sprite = 0;
        Variant variant = Variant::Colour;
        uint32_t tint = 0;
        int width = 0, height = 0;
        uint8_t grey = 0;
        uint64_t layout = 0;
        auto operator<=>(const PictureKey&) const = default;
    };

    explicit SpriteTextures(SDL_Renderer* renderer = nullptr)
        : m_renderer(renderer), m_atlas(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The texture of a variant (`tint` and `grey` as the variant says, else ignored), at the
    /// sprite's own size when `width` or `height` is 0. Null when the sprite has no valid
    /// pixels.
    SDL_Texture* Get(const Sprite& sprite, Variant variant, uint32_t tint = 0xFFFFFF, int width = 0,
                     int height = 0, uint8_t grey = 0);
    /// The texture of a variant nine-sliced at `width` x `height` pixels, its borders made
    /// `borders` pixels (left, bottom, right, top, as Sprite::border) and each of the nine
    /// areas resampled on its own, so that no area bleeds into its neighbours.
    SDL_Texture* GetSliced(const Sprite& sprite, Variant variant, uint32_t tint, int width,
                           int height, const int borders[4], uint8_t grey = 0);
    /// A variant at the sprite's own size on an atlas page shared with other small pictures,
    /// so that the GPU painter draws runs of different pictures in one call; a null texture
    /// for pictures too large for a page, without valid pixels, or when the pages are full.
    /// Baked looks (`grey` as Get takes it) go on the passing pages: a fade makes one a frame.
    AtlasPlace InAtlas(const Sprite& sprite, Variant variant, uint32_t tint = 0xFFFFFF,
                       uint8_t grey = 0);
    /// The atlas pages, which texts share (TextTextures::UseAtlas).
    AtlasPages& atlas() { return m_atlas; }
    static constexpr int kAtlasLargest = AtlasPages::kLargest, kAtlasPage = AtlasPages::kPage;
    /// What Get and GetSliced make, as pixels: for a cache made without a renderer.
    PixelCopy Pixels(const Sprite& sprite, Variant variant, uint32_t tint, int width, int height,
                     uint8_t grey = 0);
    PixelCopy SlicedPixels(const Sprite& sprite, Variant variant, uint32_t tint, int width,
                           int height, const int borders[4], uint8_t grey = 0);
    /// The sprite's pixels premultiplied, for drawing it at a size or turn that changes
    /// every frame: from the smallest of its halvings still at least `width` x `height` (its
    /// own pixels with 0), padded, kept while in use. Empty when the sprite has no valid
    /// pixels.
    PremulPixels Premultiplied(const Sprite& sprite, int width = 0, int height = 0);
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
    size_t bytes() const { return m_bytes + m_atlas.bytes(); }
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
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
        size_t bytes = 0;
        uint64_t kept = 0;                   // the keeping generation it was last fetched in
        std::unique_ptr<uint32_t[]> pixels;  // premultiplied, without a renderer
        int width = 0, height = 0;
        bool opaque = false;
        PixelRuns runs;
        PixelCopy copy() const { return {pixels.get(), width, height, opaque, &runs}; }
    };
    bool Kept(const Entry& e) const { return e.kept != 0 && e.kept == m_keepGeneration; }
    Entry* Find(const Sprite& sprite, Variant variant, uint32_t tint, int width, int height,
                uint8_t grey, const int* borders);
    void Erase(std::map<Key, Entry>::iterator it);
    Entry* Upload(const Key& key, int width, int height, const uint8_t* rgba);
    /// `rgba` (`sw` x `sh`) resampled to `width` x `height` and uploaded.
    Entry* UploadResampled(const Key& key, const uint8_t* rgba, int sw, int sh, int width,
                           int height);
    /// A texture of `argb` (`width` x `height`), or without a renderer the pixels themselves,
    /// premultiplied.
    Entry* Upload(const Key& key, int width, int height, std::unique_ptr<uint32_t[]> argb,
                  bool opaque);
    /// The pixels of `variant` made from `level` (`count` RGBA pixels): `level` itself for
    /// the colour, else `out` filled.
    static const uint8_t* VariantPixels(const uint8_t* level, size_t count, Variant variant,
                                        uint32_t tint, uint8_t grey, std::vector<uint8_t>& out);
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
        uint64_t lastFrame = 0;
    };
    std::map<std::tuple<uint64_t, int, int>, Resized> m_sized;
    struct Premul {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    std::map<std::pair<uint64_t, int>, Premul> m_premul;  // by sprite and width
    AtlasPages m_atlas;
    uint64_t m_frame = 0;
    uint64_t m_keepGeneration = 0;
    bool m_keeping = false;
    size_t m_bytes = 0;
};

/// Resamples straight-alpha RGBA pixels to `dw` x `dh` by averaging the covered area
/// (alpha-weighted, so that transparent pixels do not darken edges).
std::vector<uint8_t> ResampleRgba(const uint8_t* src, int sw, int sh, int dw, int dh);

/// Nine-slices straight-alpha RGBA pixels to `dw` x `dh`: the borders (left, bottom, right,
/// top) of `srcBorder` pixels become `dstBorder` pixels, each area resampled by itself.
std::vector<uint8_t> SliceRgba(const uint8_t* src, int sw, int sh, const int srcBorder[4], int dw,
                               int dh, const int dstBorder[4]);

}  // namespace lb::sdl
