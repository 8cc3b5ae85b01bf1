#pragma once
// RankingInfo: one leaderboard row as the game would show it. Nothing in this game fills it.

#include <string>

#include "engine/render/Sprite.h"

namespace lb {

/// One leaderboard row, every figure as text, with the player's picture when there is one.
struct RankingInfo {
    std::string m_rank;
    std::string m_userName;
    std::string m_score;
    std::string m_countryCode;
    /// The player's picture, or null.
    SpriteRef m_texture;
};

}  // namespace lb
