#pragma once
// LoopType: how the passes of a looping tween follow one another.

namespace lb {

/// How a looping tween repeats.
enum class LoopType {
    Restart,      ///< every pass runs from the start value to the end value
    Yoyo,         ///< odd passes run backwards, from the end value to the start value
    Incremental,  ///< every pass continues from where the last ended, by the same change
};

}  // namespace lb
