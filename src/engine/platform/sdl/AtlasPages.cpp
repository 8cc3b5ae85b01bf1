#include "engine/platform/sdl/AtlasPages.h"

#include <SDL.h>

#include <algorithm>

namespace lb::sdl {

AtlasPages::~AtlasPages() {
    Clear();
}

void AtlasPages::Clear() {
    for (auto& page : m_pages)
        SDL_DestroyTexture(page->texture);
    m_pages.clear();
    m_entries.clear();
}

void AtlasPages::Forget(const Page* page) {
    std::erase_if(m_entries, [&](const auto& e) { return e.second.page == page; });
}

AtlasPlace AtlasPages::Find(const Key& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return {};
    it->second.page->lastFrame = m_frame;
    return it->second.place;
}

AtlasPages::Page* AtlasPages::Room(bool passing, int w, int h, int& x, int& y) {
    int kind = 0;
    for (auto& p : m_pages) {
        if (p->passing != passing)
            continue;
        ++kind;
        if (p->packer.Place(w, h, x, y))
            return p.get();
        // A fade's looks are placed together again next frame rather than spread over pages.
        m_full[1] = m_full[1] || passing;
    }
    if (kind >= (passing ? kPassingPages : kLastingPages)) {
        m_full[passing] = true;
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, kPage, kPage);
    if (!t)
        return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    m_pages.push_back(std::make_unique<Page>());
    Page* page = m_pages.back().get();
    page->texture = t;
    page->passing = passing;
    return page->packer.Place(w, h, x, y) ? page : nullptr;
}

AtlasPlace AtlasPages::Place(const Key& key, bool passing, int w, int h, const uint32_t* argb,
                             int stride) {
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest)
        return {};
    const int pw = w + 2, ph = h + 2;
    int x = 0, y = 0;
    Page* page = Room(passing, pw, ph, x, y);
    if (!page)
        return {};
    std::vector<uint32_t> padded(size_t(pw) * size_t(ph));
    for (int py = 0; py < ph; ++py) {
        const uint32_t* row = argb + size_t(std::clamp(py - 1, 0, h - 1)) * size_t(stride);
        uint32_t* out = padded.data() + size_t(py) * size_t(pw);
        for (int px = 0; px < pw; ++px)
            out[px] = row[std::clamp(px - 1, 0, w - 1)];
    }
    const SDL_Rect rect{x, y, pw, ph};
    SDL_UpdateTexture(page->texture, &rect, padded.data(), pw * 4);
    page->lastFrame = m_frame;
    const float k = 1.0f / float(kPage);
    const AtlasPlace place{page->texture, float(x + 1) * k, float(y + 1) * k, float(x + 1 + w) * k,
                           float(y + 1 + h) * k};
    m_entries[key] = Entry{page, place};
    return place;
}

void AtlasPages::EndFrame(int maxIdleFrames) {
    ++m_frame;
    const bool empty[2] = {m_full[0] && (m_emptied == 0 || m_frame - m_emptied > 60), m_full[1]};
    if (empty[0])
        m_emptied = m_frame;
    m_full[0] = m_full[0] && !empty[0];
    m_full[1] = false;
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        Page* page = it->get();
        const int idle = page->passing ? std::min(maxIdleFrames, 30) : maxIdleFrames;
        if (m_frame - page->lastFrame > uint64_t(idle)) {
            Forget(page);
            SDL_DestroyTexture(page->texture);
            it = m_pages.erase(it);
            continue;
        }
        if (empty[page->passing]) {
            Forget(page);
            page->packer = ShelfPacker(kPage);
        }
        ++it;
    }
}

}  // namespace lb::sdl
