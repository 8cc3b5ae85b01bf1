#pragma once
// TextTextures: laid-out texts rendered once into textures and kept until unused.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/AtlasPages.h"
#include "engine/platform/sdl/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lb::sdl {

/// A text drawn into a picture. The layout block's top-left corner sits at `origin*` inside
/// the picture, which also holds any ink that reaches beyond the block. The picture is a
/// texture of its own, or with UseAtlas a place on a shared atlas page (`place` says where
/// it is drawn from in either case).
struct TextTexture {
    SDL_Texture* texture = nullptr;       // its own, when it has one (none without a renderer)
    AtlasPlace place;                     // where the GPU painter draws it from
    std::vector<uint32_t> premultiplied;  // its pixels premultiplied, if enabled
    /// True when it has pixels to draw.
    bool drawn() const { return place.texture || !premultiplied.empty(); }
    int width = 0, height = 0;     // texture pixels
    int originX = 0, originY = 0;  // block's top-left in the texture
    int blockWidth = 0, blockHeight = 0;
};

/// Renders texts through SDL2_ttf and caches the textures by everything that changes the
/// picture (text, pixel size, style, colour, wrap width, alignment, spacing). Made without a
/// renderer, it keeps only the premultiplied pixels (for the software painter).
class TextTextures {
public:
    TextTextures(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    /// The texture of `text` in `style`, lines aligned by `hAlign` (0 left, 1 centre,
    /// 2 right). A text with nothing to draw gives a texture of null.
    const TextTexture& Get(const std::string& text, const TextStyle& style, int hAlign);
    /// Frees textures not used for `maxIdleFrames` frames; call once per frame.
    void EndFrame(int maxIdleFrames = 180);
    /// Also keeps the texts' pixels premultiplied, for drawing them straight onto the
    /// software renderer's window (ScaledBlend).
    void SetBlendable(bool on) { m_blendable = on; }
    /// Puts texts up to the atlas's largest picture on `atlas`'s pages, beside the sprites,
    /// so that the GPU painter draws runs of pictures and texts in one call. Their pixels are
    /// kept to place them again when the pages were emptied.
    void UseAtlas(AtlasPages* atlas) { m_atlas = atlas; }
    /// Frees every texture (the renderer lost them).
    void Clear();
    /// Frees every texture and its pixels (low memory), answering the bytes they held.
    size_t Release();
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        TextTexture tex;
        uint64_t lastFrame = 0;
        uint64_t id = 0;             // its key on the atlas pages (0: not there)
        std::vector<uint32_t> argb;  // its pixels, for the atlas
    };
    /// The block's picture; with `atlas` given and the picture small enough for a page, its
    /// pixels go there instead of into a texture.
    TextTexture Render(const TextBlock& block, int hAlign, std::vector<uint32_t>* atlas);
    /// Where an entry kept for the atlas is drawn from: its place there, put again when the
    /// page was emptied, or a texture of its own when the pages are full.
    void Locate(Entry& e);
    static void Free(TextTexture& tex);

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    std::unordered_map<std::string, Entry> m_entries;
    AtlasPages* m_atlas = nullptr;
    uint64_t m_frame = 0;
    uint64_t m_lastId = 0;
    bool m_blendable = false;
};

}  // namespace lb::sdl
