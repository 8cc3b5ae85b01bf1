/*
 * Hands out house ads in rotation under one lock, starting from a built-in set that Set can
 * replace.
 */
#include "sdk/ads/HouseAds.h"

namespace lb {

namespace {
std::vector<HouseAd> BuiltIn() {
    return {
        {"Orbit Garden", "Grow a tiny planet, one seed at a time.", "Play free",
         "https://example.com/games/orbit-garden", Color::Hex(0x2ED3A0), nullptr, nullptr},
        {"Night Lantern", "Guide the lantern through a quiet city of puzzles.", "Install",
         "https://example.com/games/night-lantern", Color::Hex(0xFFB547), nullptr, nullptr},
        {"Tide Tiles", "Match the waves before the tide comes in.", "Get it",
         "https://example.com/games/tide-tiles", Color::Hex(0x3D8BFF), nullptr, nullptr},
    };
}
}  // namespace

HouseAdCatalog::HouseAdCatalog() : m_ads(BuiltIn()) {}

void HouseAdCatalog::Set(std::vector<HouseAd> ads) {
    std::lock_guard lock(m_mutex);
    m_ads = ads.empty() ? BuiltIn() : std::move(ads);
    m_next = 0;
}

HouseAd HouseAdCatalog::Next() {
    std::lock_guard lock(m_mutex);
    // The list is never empty, because Set falls back to the built-in ads, so the modulo cannot
    // divide by zero. With three ads m_next runs 0, 1, 2, 0.
    HouseAd ad = m_ads[m_next % m_ads.size()];
    m_next = (m_next + 1) % m_ads.size();
    return ad;
}

size_t HouseAdCatalog::size() const {
    std::lock_guard lock(m_mutex);
    return m_ads.size();
}

}  // namespace lb
