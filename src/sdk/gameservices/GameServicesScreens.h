#pragma once
// GameServicesScreens: the sign-in overlay and the leaderboard and achievements screens.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/core/StandInTexts.h"
#include "sdk/gameservices/ScoreStore.h"

namespace lb {

class GameObject;
class Transform;

/// Rows the leaderboard screen lists.
inline constexpr int kLeaderboardRows = 10;

// Each screen's words come from `tr`, in the device's language.

/// The sign-in overlay: the profile's name with "Sign in" and "Cancel" buttons
/// ("GameServicesSignIn", "GameServicesCancel").
Ref<GameObject> OpenSignInOverlay(Transform* parent, const StandInTexts& tr,
                                  const std::string& player, std::function<void()> onSignIn,
                                  std::function<void()> onCancel);
/// The leaderboard: rank, name and best score per row ("LeaderboardRow0"...); the player's row
/// carries a "PlayerMark" child. "GameServicesClose" closes it.
Ref<GameObject> OpenLeaderboardScreen(Transform* parent, const StandInTexts& tr,
                                      const std::string& board, const std::vector<ScoreRow>& rows,
                                      const std::string& player, std::function<void()> onClose);
/// The achievements: one row per achievement with its progress ("AchievementRow0"...).
Ref<GameObject> OpenAchievementsScreen(Transform* parent, const StandInTexts& tr,
                                       const std::vector<AchievementRow>& rows,
                                       std::function<void()> onClose);

}  // namespace lb
