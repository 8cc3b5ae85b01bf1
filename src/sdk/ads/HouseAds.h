#pragma once
// HouseAds: the maker's own advertisements that the desktop ad stand-ins serve.

#include <mutex>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace lb {

/// One house advertisement: texts, a link, an accent colour and optional pictures.
struct HouseAd {
    std::string headline;
    std::string body;
    std::string callToAction;
    /// Opened when the ad is tapped.
    std::string url;
    Color accent = Color::White();
    /// The main picture and the icon; null ones are drawn from the accent colour.
    SpriteRef image;
    SpriteRef icon;
};

/// The house ads on offer, served in turn. Content replaces the built-in set at start-up.
/// Thread-safe.
class HouseAdCatalog {
public:
    HouseAdCatalog();
    /// Replaces the ads on offer (an empty list keeps the built-in set).
    void Set(std::vector<HouseAd> ads);
    /// The next ad in turn.
    HouseAd Next();
    size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::vector<HouseAd> m_ads;
    size_t m_next = 0;
};

}  // namespace lb
