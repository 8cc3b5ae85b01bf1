#pragma once
// TextMeasurer: the size a text takes, for layout; the render backend supplies the real one.

#include <memory>
#include <string_view>

#include "engine/math/Vec.h"

namespace lb {

/// Measures laid-out text in world units. The default estimates from the character count; a
/// backend with fonts installs an exact one.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Width and height of `text` (markup applied when `richText`) at `fontSize`, wrapped at
    /// `wrapWidth` when it is above 0.
    virtual Vec2 Measure(std::string_view text, float fontSize, bool bold, bool richText,
                         float wrapWidth) const;

    /// The measurer layouts use: the installed one, else the estimate.
    static const TextMeasurer& Current();
    /// Installs the measurer layouts use from now on (a backend with fonts calls this once it
    /// has loaded them); null puts the estimate back. Measurers must be stateless to callers:
    /// this one instance serves every engine in the process.
    static void Install(std::unique_ptr<TextMeasurer> measurer);
};

}  // namespace lb
