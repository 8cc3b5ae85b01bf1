#pragma once
// ContentSizeFitter: sizes an object's rectangle to its content.

#include "engine/core/Component.h"

namespace lb {

/// Resizes its object's rectangle, about the pivot, to the content's minimum or preferred
/// size along each axis it controls (the content: a layout group or a graphic on the object).
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the fit now.
    void Fit();
};

}  // namespace lb
