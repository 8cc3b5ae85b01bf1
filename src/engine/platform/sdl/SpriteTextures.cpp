#include "engine/platform/sdl/SpriteTextures.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/log/Log.h"

namespace lb::sdl {

namespace {
bool Valid(const Sprite& s) {
    return s.width > 0 && s.height > 0 && s.rgba.size() >= size_t(s.width) * size_t(s.height) * 4;
}
}  // namespace

SpriteTextures::~SpriteTextures() {
    Clear();
}

void SpriteTextures::Clear() {
    for (auto& [key, entry] : m_entries)
        SDL_DestroyTexture(entry.texture);
    m_entries.clear();
}

SDL_Texture* SpriteTextures::Find(const Key& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    it->second.lastFrame = m_frame;
    return it->second.texture;
}

SDL_Texture* SpriteTextures::Upload(const Key& key, const Sprite& sprite, const uint8_t* rgba) {
    SDL_Texture* tex = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
    if (!tex) {
        Log::Error(std::string("Sprite texture could not be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, rgba, sprite.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    m_entries.emplace(key, Entry{tex, m_frame});
    return tex;
}

SDL_Texture* SpriteTextures::Colour(const Sprite& sprite) {
    const Key key{sprite.id, Variant::Colour, 0};
    if (SDL_Texture* t = Find(key))
        return t;
    if (!Valid(sprite))
        return nullptr;
    // RGBA32 is R, G, B, A bytes in memory: the sprite's own layout.
    return Upload(key, sprite, sprite.rgba.data());
}

SDL_Texture* SpriteTextures::Grey(const Sprite& sprite, uint8_t r, uint8_t g, uint8_t b) {
    const Key key{sprite.id, Variant::Grey, (uint32_t(r) << 16) | (uint32_t(g) << 8) | b};
    if (SDL_Texture* t = Find(key))
        return t;
    if (!Valid(sprite))
        return nullptr;
    const size_t n = size_t(sprite.width) * size_t(sprite.height);
    std::vector<uint8_t> grey(n * 4);
    const float tr = r / 255.0f, tg = g / 255.0f, tb = b / 255.0f;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = &sprite.rgba[i * 4];
        const float y = 0.299f * p[0] * tr + 0.587f * p[1] * tg + 0.114f * p[2] * tb;
        const auto v = uint8_t(std::lround(std::min(255.0f, y)));
        grey[i * 4 + 0] = grey[i * 4 + 1] = grey[i * 4 + 2] = v;
        grey[i * 4 + 3] = p[3];
    }
    return Upload(key, sprite, grey.data());
}

SDL_Texture* SpriteTextures::Silhouette(const Sprite& sprite) {
    const Key key{sprite.id, Variant::Silhouette, 0};
    if (SDL_Texture* t = Find(key))
        return t;
    if (!Valid(sprite))
        return nullptr;
    const size_t n = size_t(sprite.width) * size_t(sprite.height);
    std::vector<uint8_t> sil(n * 4, 0);
    for (size_t i = 0; i < n; ++i)
        sil[i * 4 + 3] = sprite.rgba[i * 4 + 3];
    return Upload(key, sprite, sil.data());
}

void SpriteTextures::EndFrame(int maxIdleFrames) {
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (m_frame - it->second.lastFrame > uint64_t(maxIdleFrames)) {
            SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lb::sdl
