/*
 * Packs small pictures into shared textures and remembers their places by key. Callers ask Find
 * first and use Place when it returns a null texture; both stamp the current frame number.
 * EndFrame uses those stamps to free idle pages and, after a shortage of room, to empty pages so
 * that pictures get packed afresh. Entries point at their pages without owning them, so a page's
 * entries must go before or with it.
 */
#include "engine/platform/sdl/AtlasPages.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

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
    // The page's stamp keeps it from being freed as idle; the entry's own stamp lets Regroup count
    // what this frame really used.
    it->second.page->lastFrame = m_frame;
    it->second.drawn = m_frame;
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
    }
    // Set only if the kind already had a page, so creating the very first one does not count as
    // running out of room.
    m_spilled[passing] = m_spilled[passing] || kind > 0;
    if (kind >= (passing ? kPassingPages : kLastingPages))
        return nullptr;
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
    // One pixel of padding on each side: a 30 x 20 picture takes 32 x 22.
    const int pw = w + 2, ph = h + 2;
    int x = 0, y = 0;
    Page* page = nullptr;
    if (passing)  // beside the sprites it is drawn with, where they left room
        for (auto& p : m_pages)
            if (!p->passing && p->packer.Place(pw, ph, x, y)) {
                page = p.get();
                break;
            }
    if (!page)
        page = Room(passing, pw, ph, x, y);
    if (!page)
        return {};
    std::vector<uint32_t> padded(size_t(pw) * size_t(ph));
    for (int py = 0; py < ph; ++py) {
        // Clamping repeats the edge rows: with h = 2, the four padded rows read source rows 0, 0,
        // 1, 1. Columns work alike.
        const uint32_t* row = argb + size_t(std::clamp(py - 1, 0, h - 1)) * size_t(stride);
        uint32_t* out = padded.data() + size_t(py) * size_t(pw);
        for (int px = 0; px < pw; ++px)
            out[px] = row[std::clamp(px - 1, 0, w - 1)];
    }
    const SDL_Rect rect{x, y, pw, ph};
    SDL_UpdateTexture(page->texture, &rect, padded.data(), pw * 4);
    page->lastFrame = m_frame;
    const float k = 1.0f / float(kPage);
    // The corners leave out the padding: a picture 30 wide packed at x = 0 runs from 1/1024 to
    // 31/1024.
    const AtlasPlace place{page->texture, float(x + 1) * k, float(y + 1) * k, float(x + 1 + w) * k,
                           float(y + 1 + h) * k};
    m_entries[key] = Entry{page, place, size_t(pw) * size_t(ph), m_frame};
    return place;
}

bool AtlasPages::Regroup() const {
    // Zero means never emptied, so the first regrouping need not wait out the 60 frames.
    if (!m_spilled[0] || (m_emptied != 0 && m_frame - m_emptied <= 60))
        return false;
    // What the frame drew from the lasting pages, against what fewer of them hold (shelves
    // leave some room unused).
    size_t drawn = 0;
    for (const auto& [key, e] : m_entries)
        if (!e.page->passing && e.drawn == m_frame)
            drawn += e.area;
    const size_t pages = size_t(
        std::count_if(m_pages.begin(), m_pages.end(), [](const auto& p) { return !p->passing; }));
    // Counts 70% of a page as usable, 734,003 pixels; with three pages, the frame's pictures must
    // total at most 1,468,006 to regroup.
    const size_t room = size_t(kPage) * size_t(kPage) * 7 / 10;
    return pages > 1 && drawn <= (pages - 1) * room;
}

void AtlasPages::EndFrame(int maxIdleFrames) {
    // Regroup must run before the frame number advances, because it looks for entries stamped with
    // the current one. Passing pages are emptied after any shortage, without its conditions.
    const bool empty[2] = {Regroup(), m_spilled[1]};
    ++m_frame;
    if (empty[0])
        m_emptied = m_frame;
    m_spilled[0] = m_spilled[1] = false;
    bool kept = false;  // a lasting page is kept, emptied, when they are regrouped
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        Page* page = it->get();
        const int idle = page->passing ? std::min(maxIdleFrames, 30) : maxIdleFrames;
        // The exchange returns false for the first lasting page and true for later ones, so when
        // regrouping the first is not spare and the others are freed.
        const bool spare = empty[0] && !page->passing && std::exchange(kept, true);
        if (spare || m_frame - page->lastFrame > uint64_t(idle)) {
            // Entries hold raw page pointers; one left behind would make a later Find write to a
            // freed page.
            Forget(page);
            SDL_DestroyTexture(page->texture);
            it = m_pages.erase(it);
            continue;
        }
        // The texture is kept and only its bookkeeping starts over: Find misses these pictures
        // until they are placed again, over the old pixels.
        if (empty[page->passing]) {
            Forget(page);
            page->packer = ShelfPacker(kPage);
        }
        ++it;
    }
}

}  // namespace lb::sdl
