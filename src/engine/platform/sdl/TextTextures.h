#pragma once
// TextTextures: laid-out texts rendered once into textures and kept until unused.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lb::sdl {

/// A text drawn into a texture. The layout block's top-left corner sits at `origin*` inside
/// the texture, which also holds any ink that reaches beyond the block.
struct TextTexture {
    SDL_Texture* texture = nullptr;       // none without a renderer
    std::vector<uint32_t> premultiplied;  // its pixels premultiplied, if enabled
    /// True when it has pixels to draw.
    bool drawn() const { return texture || !premultiplied.empty(); }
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
    /// Frees every texture (the renderer lost them).
    void Clear();
    /// Frees every texture and its pixels (low memory), answering the bytes they held.
    size_t Release();
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        TextTexture tex;
        uint64_t lastFrame = 0;
    };
    TextTexture Render(const TextBlock& block, int hAlign);
    static void Free(TextTexture& tex);

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    std::unordered_map<std::string, Entry> m_entries;
    uint64_t m_frame = 0;
    bool m_blendable = false;
};

}  // namespace lb::sdl
