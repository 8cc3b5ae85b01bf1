#pragma once
// LoadingProgress: what the splash loading bar and text show for a loader's progress.

#include <string>
#include <string_view>

namespace lb {

/// The bar's fill and the label for a loader progress `p` (0 to 0.9 while loading).
struct LoadingProgress {
    float fill = 0;
    std::string text;

    /// Fill p + 0.1 and `format` ("Loading {0}%" or its translation) with (p + 0.1) x 100
    /// rounded to a whole number.
    static LoadingProgress For(float p, std::string_view format = "Loading {0}%");
};

/// How the splash fits a tall Android screen: a scale for advertising and a new resolution.
struct ScreenFit {
    bool changed = false;
    float adsRate = 1;
    int width = 0;
    int height = 0;

    /// Screens taller than 1280 pixels shrink to 1280 high (truncating); others keep theirs.
    static ScreenFit ForAndroid(int width, int height);
};

}  // namespace lb
