#pragma once
// StoredKeys: every key the game keeps in stored settings, letter for letter.

namespace lb::StoredKeys {

inline constexpr const char* UserData = "UserData";
inline constexpr const char* MapInfo = "MapInfo";
inline constexpr const char* IsCanceledLoginGameCenter = "IsCanceledLoginGameCenter";
inline constexpr const char* GameDataBgmOn = "isBgmOn";
inline constexpr const char* GameDataSoundFxOn = "isSoundFxOn";
inline constexpr const char* GameDataNotificationOn = "isNotificationOn";
inline constexpr const char* StipulationAllowedEU = "StipulationAllowedEU";
inline constexpr const char* StipulationAllowed = "StipulationAllowed";
inline constexpr const char* IsBgmOn = "IsBgmOn";
inline constexpr const char* IsFxOn = "IsFxOn";
inline constexpr const char* IsShownTutorial = "IsShownTutorial";
inline constexpr const char* IsReivew = "IsReivew";
inline constexpr const char* PlayCount = "PlayCount";
inline constexpr const char* GameCenterFail = "GameCenterFail";
inline constexpr const char* HintCount = "hint_count";
/// The puzzle stage in progress (its own key: the endless game's "MapInfo" is never touched).
inline constexpr const char* StageInfo = "StageInfo";

}  // namespace lb::StoredKeys
