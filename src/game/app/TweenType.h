#pragma once
// TweenType: what a Tweener animates (the names are kept as the scenes spell them).

namespace lb {

/// The property a Tweener moves.
enum class TweenType {
    Posion = 0,            ///< world position
    LocalPosion = 1,       ///< position relative to the parent
    AnchoredPosition = 2,  ///< the UI rectangle's anchored position (x, y)
    Rotation = 3,          ///< world Euler angles, degrees
    LocalRotation = 4,     ///< Euler angles relative to the parent
    Scale = 5,             ///< the object's scale
    LocalScale = 6,        ///< the object's local scale
};

}  // namespace lb
