#pragma once
// ScreenOrientation: which way up the screen is held.

namespace lb {

/// The screen's orientation as the platform's enumeration names the two the game tells apart.
enum class ScreenOrientation { Portrait, LandscapeLeft };

}  // namespace lb
