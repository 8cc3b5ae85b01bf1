#pragma once
// SpriteTextures: GPU copies of sprites, with their grey and silhouette variants.

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lb::sdl {

/// Uploads sprites on first use and keeps them by Sprite::id until unused for a while.
/// Besides the colour texture a sprite can have a grey one (the luminance of the sprite
/// tinted by a colour) and a silhouette (black, same alpha) used to blend partly grey images
/// exactly.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The sprite's own pixels.
    SDL_Texture* Colour(const Sprite& sprite);
    /// The luminance of the sprite's pixels times the tint (r, g, b bytes), alpha kept.
    SDL_Texture* Grey(const Sprite& sprite, uint8_t r, uint8_t g, uint8_t b);
    /// Black with the sprite's alpha.
    SDL_Texture* Silhouette(const Sprite& sprite);
    /// Frees textures unused for `maxIdleFrames` frames; call once per frame.
    void EndFrame(int maxIdleFrames = 600);
    /// Frees every texture (the renderer lost them).
    void Clear();
    size_t size() const { return m_entries.size(); }

private:
    enum class Variant : uint8_t { Colour, Grey, Silhouette };
    using Key = std::tuple<uint64_t, Variant, uint32_t>;
    struct Entry {
        SDL_Texture* texture;
        uint64_t lastFrame;
    };
    SDL_Texture* Find(const Key& key);
    SDL_Texture* Upload(const Key& key, const Sprite& sprite, const uint8_t* rgba);

    SDL_Renderer* m_renderer;
    std::map<Key, Entry> m_entries;
    uint64_t m_frame = 0;
};

}  // namespace lb::sdl
