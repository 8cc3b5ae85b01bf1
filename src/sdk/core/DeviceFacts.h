#pragma once
// DeviceFacts: the device facts the stand-ins read, gathered from the running engine.

#include <string>

namespace lb {

/// Reads the running engine's device facts (main thread, except where noted).
struct DeviceFacts {
    /// Whether a network connection is there.
    static bool NetworkReachable();
    /// Screen size in pixels and dots per inch.
    static int ScreenWidth();
    static int ScreenHeight();
    static float Dpi();
    /// The system language code ("en", "ko", ...) and locale country code ("US", "KR", ...).
    static std::string LanguageCode();
    static std::string CountryCode();
    /// The wall clock in Unix seconds, as the engine gives it (moves with stepped time).
    static double NowUnixSeconds();
};

}  // namespace lb
