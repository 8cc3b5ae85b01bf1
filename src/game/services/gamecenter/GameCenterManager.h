#pragma once
// GameCenterManager: the game-services manager: one automatic sign-in at start, the
// leaderboard and achievements screens, and score and achievement reports.

#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "game/corelib/KWSingleton.h"

namespace lb {

/// The game-services manager, created during start-up and kept for the whole run. At its first
/// run it sets the SDK up as the social platform and signs in once, unless an earlier automatic
/// sign-in failed ("GameCenterFail" non-zero).
class GameCenterManager : public KWSingleton<GameCenterManager> {
public:
    static constexpr std::string_view TypeName() { return "GameCenterManager"; }

    /// Does no work of its own (creating the instance is the point).
    void Init() {}
    /// Sets the SDK up, activates it and makes the one automatic sign-in, once no consent
    /// popup is due (the sign-in prompt never covers one).
    void Start() override;

    /// Opens the leaderboard screen, signing in first when needed.
    void ShowLeaderBoard();
    /// Opens the achievements screen, signing in first when needed.
    void ShowAchieveMent();
    /// Reports `score` to `board` when signed in; the answer is ignored.
    void ReportLeaderboard(const std::string& board, int score);
    /// Reports 100 % progress (an unlock) of `achievementId` when signed in; the answer is
    /// ignored.
    void ProgressAchievement(const std::string& achievementId);

    /// True while the local player is signed in to the game services.
    static bool IsSignedIn();
    /// Reports `score` to `board` through the platform when signed in, without the manager;
    /// a report made while signed out is dropped.
    static void ReportScoreIfSignedIn(const std::string& board, int64_t score);

private:
    Routine SignInWhenConsentGiven();
};

}  // namespace lb
