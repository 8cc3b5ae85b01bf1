#pragma once
// PopupLayouts: the templates of the game's popups, created afresh at each opening.

#include "game/corelib/PrefabTemplate.h"

namespace lb::screens {

/// The game-over popup: digit scores, the new-record celebration, replay, continue, share,
/// leaderboard and review.
PrefabTemplate GameOverPopup();
/// The review request.
PrefabTemplate ReviewPopup();
/// The exit question the back key opens.
PrefabTemplate ExitPopup();
/// How to play, at the first game start.
PrefabTemplate TutorialPopup();
/// Settings: sound switches, privacy policy, consent, other games.
PrefabTemplate SettingsPopup();
/// The maker's other games as banner pictures.
PrefabTemplate PromotionPopup();
/// The confirmation before the EU consent is withdrawn.
PrefabTemplate WithdrawConsentConfirm();

}  // namespace lb::screens
