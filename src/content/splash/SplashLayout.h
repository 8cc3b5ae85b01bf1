#pragma once
// SplashLayout: where the splash scene puts things (reference 640 x 1136, origin at the centre).

#include <cstdint>

#include "engine/math/Vec.h"

namespace lb::splash {

inline constexpr uint32_t kBackgroundBottom = 0x0B0D1E;
inline constexpr uint32_t kTitleColor = 0xF4F6FF;
inline constexpr uint32_t kLabelColor = 0x9AA3D9;
inline constexpr uint32_t kTrackColor = 0x1C2146;
inline constexpr uint32_t kTrackRim = 0x2B3266;
inline constexpr uint32_t kFillColor = 0x6EE7FF;

/// The logo: a row of four gems over the title, in the upper third.
inline constexpr Vec2 kLogo{0, 170};
inline constexpr float kGemSize = 64;
inline constexpr float kGemPitch = 78;
inline constexpr Vec2 kGemRow{0, 80};
inline constexpr int kGemFamilies[4] = {3, 7, 0, 9};  // ruby, amber, emerald, sapphire
inline constexpr Vec2 kTitle{0, -10};
inline constexpr Vec2 kTitleSize{600, 96};
inline constexpr float kTitleFont = 72;
inline constexpr Vec2 kTagline{0, -80};
inline constexpr float kTaglineFont = 26;

/// The loading bar and its label, near the bottom.
inline constexpr Vec2 kBar{0, -400};
inline constexpr Vec2 kBarSize{400, 16};
inline constexpr float kBarInset = 3;
inline constexpr Vec2 kLoadingText{0, -440};
inline constexpr Vec2 kLoadingTextSize{400, 40};
inline constexpr float kLoadingFont = 26;

/// The intro's length in seconds.
inline constexpr float kIntroLength = 1.6f;

}  // namespace lb::splash
