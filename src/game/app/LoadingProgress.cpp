/*
 * Two calculations for the splash screen: the bar's fill with its label, and a reduced size for
 * tall screens.
 */
#include "game/app/LoadingProgress.h"

#include <cmath>

#include "game/corelib/StringTable.h"

namespace lb {

LoadingProgress LoadingProgress::For(float p, std::string_view format) {
    LoadingProgress out;
    out.fill = p + 0.1f;
    // Rounded, not truncated: p = 0.9 shows 100.
    const long percent = std::lround(double(out.fill) * 100.0);
    out.text = FormatText(format, std::to_string(percent));
    return out;
}

ScreenFit ScreenFit::ForAndroid(int width, int height) {
    ScreenFit fit{false, 1, width, height};
    if (height <= 1280)
        return fit;
    fit.changed = true;
    fit.adsRate = 1280.0f / float(height);
    // 1440 x 2560 gives rate 0.5 and 720 x 1280.
    fit.width = int(float(width) * fit.adsRate);
    fit.height = int(float(height) * fit.adsRate);
    return fit;
}

}  // namespace lb
