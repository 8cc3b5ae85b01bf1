#pragma once
// GameEffects: small presentation components of the game scene's content.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace lb::game {

/// A block's break: a bright flash of the block that swells and fades, and shards of the
/// family's colour that fly out, fall a little, spin and fade within 0.6 s.
class BreakBurst : public Component {
public:
    /// The family's block sprite (the flash) and colour (the shards).
    SpriteRef blockSprite;
    SpriteRef shardSprite;
    Color color;
    /// Shards of a one-line clear; more for more lines and each combo step.
    int shardCount = 9;

    void Start() override;
};

/// The floating score label: each showing rises 60 units as it fades, then hides the
/// label's container.
class FloatUp : public Component {
public:
    float rise = 60;
    float seconds = 0.8f;

    void OnEnable() override;
    /// Keeps a text on it inside the screen: over a column at the board's edge a long score
    /// would reach past it.
    void LateUpdate() override;

private:
    Tween m_timer;
};

/// Bounces its object in (scale 0.8 to 1, out-back) at every showing and, with
/// `hideAfter` above 0, hides the parent container that long after each showing.
class PopIn : public Component {
public:
    float hideAfter = 0;

    void OnEnable() override;

private:
    Tween m_timer;
};

}  // namespace lb::game
