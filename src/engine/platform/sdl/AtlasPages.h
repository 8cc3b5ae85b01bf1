#pragma once
// AtlasPages: textures shared by many small pictures, so that runs of them go to SDL in one call.

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/ShelfPacker.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lb::sdl {

/// Where a picture lies in a texture shared with other small pictures (an atlas page): the
/// texture and the corners of the picture's pixels in its coordinates (0 to 1).
struct AtlasPlace {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

/// Square pages of small pictures, each placed once under a key of the caller's and found
/// again by it. Lasting pictures (sprites, texts) and passing ones (a fade's grey looks, new
/// every frame) go on pages of their own, passing ones beside the lasting ones while those
/// have room (so that they join the same calls). Pages nothing was drawn from for a while are
/// freed (passing ones after half a second). A picture that finds no room on the pages of its
/// kind goes on a new one, or gets a null place when the kind has all its pages; and at the
/// end of that frame the pages of the kind are emptied, so that what still shows is placed
/// together again when next asked for (on one page where it fits, rather than spread over
/// several between pictures no longer shown: another screen's, a score's old numbers).
/// Lasting pages are emptied so at most once a second, and only when what the frame drew
/// from them fits on fewer pages.
class AtlasPages {
public:
    /// The largest side a picture may have, the side of a page, and the most pages of
    /// lasting and of passing pictures.
    static constexpr int kLargest = 256, kPage = 1024, kLastingPages = 3, kPassingPages = 2;

    /// What a picture is: whose (a sprite's id, a text's number) and which look of it.
    struct Key {
        uint64_t id = 0, look = 0;
        auto operator<=>(const Key&) const = default;
    };

    explicit AtlasPages(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~AtlasPages();
    AtlasPages(const AtlasPages&) = delete;
    AtlasPages& operator=(const AtlasPages&) = delete;

    /// The place of the picture kept under `key`, or a null texture when none is (never
    /// placed, or gone with its page). Marks its page as drawn from.
    AtlasPlace Find(const Key& key);
    /// Places `w` x `h` straight-alpha ARGB8888 pixels (`stride` pixels a row) under `key`,
    /// with a pixel of padding all round that repeats the edge (so that filtered sampling at
    /// the edge reads what it would from a texture of its own); a null texture when the
    /// picture is too large or the pages are full.
    AtlasPlace Place(const Key& key, bool passing, int w, int h, const uint32_t* argb, int stride);
    /// Frees the lasting pages nothing was drawn from for `maxIdleFrames` frames and the idle
    /// passing ones, and empties the kinds that ran out of room; once per frame.
    void EndFrame(int maxIdleFrames);
    /// Frees every page.
    void Clear();
    /// Bytes of texture memory the pages hold.
    size_t bytes() const { return m_pages.size() * size_t(kPage) * size_t(kPage) * 4; }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        ShelfPacker packer{kPage};
        uint64_t lastFrame = 0;
        bool passing = false;
    };
    struct Entry {
        Page* page;
        AtlasPlace place;
        size_t area;     // pixels it takes on the page
        uint64_t drawn;  // the frame it was last asked for
    };
    /// A page of the kind with room for `w` x `h`, its place in `x`, `y`; null when none.
    Page* Room(bool passing, int w, int h, int& x, int& y);
    void Forget(const Page* page);
    /// True when the lasting pages are to be emptied at the end of this frame: a picture
    /// found no room on them, and what the frame drew from them fits on fewer.
    bool Regroup() const;

    SDL_Renderer* m_renderer;
    std::vector<std::unique_ptr<Page>> m_pages;
    std::map<Key, Entry> m_entries;
    uint64_t m_frame = 0;
    bool m_spilled[2] = {false, false};  // lasting, passing pictures found no room this frame
    uint64_t m_emptied = 0;              // the frame the lasting pages were last emptied
};

}  // namespace lb::sdl
