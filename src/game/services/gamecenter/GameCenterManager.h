#pragma once
// GameCenterManager: the game-services manager (sign-in state, leaderboard reports).

#include <cstdint>

#include "game/corelib/KWSingleton.h"

namespace lb {

/// The game-services manager. This first cut reports scores while the player is signed in;
/// the game-services work completes it.
class GameCenterManager : public KWSingleton<GameCenterManager> {
public:
    static constexpr std::string_view TypeName() { return "GameCenterManager"; }

    /// True while the local player is signed in to the game service.
    static bool IsSignedIn();
    /// Reports `score` to the game's leaderboard when signed in; the outcome is ignored.
    static void ReportLeaderboard(int64_t score);
    /// Opens the leaderboard screen, signing in first when needed.
    void ShowLeaderBoard();
    /// Opens the achievements screen, signing in first when needed.
    void ShowAchieveMent();
};

}  // namespace lb
