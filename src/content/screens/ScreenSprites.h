#pragma once
// ScreenSprites: the pictures of the title state, the pause panel and the popups, drawn in code.

#include "engine/render/Sprite.h"

namespace lb::screens {

/// Icons drawn in white at 2x a 48-unit icon; tinted by their image's colour.
enum class Icon {
    Leaderboard,
    Trophy,
    Share,
    Heart,
    Shield,
    Games,
    Gear,
    Star,
    Replay,
    Home,
    Close,
    Music,
    Sound,
    Play,
    Slash,
    Check,
    Box,
    Gift,
    Bulb,
};

/// The icon's sprite (made once, shared).
SpriteRef MakeIconSprite(Icon icon);
/// A digit 0 to 9 in a rounded stroke face, drawn at 2x a 40 x 56-unit picture; `gold` gives
/// the best-score colouring, else the score's near white.
SpriteRef MakeDigitSprite(int digit, bool gold);
/// A popup card of `width` x `height` units: #1C2146 to #181C3E with a 28-unit radius, a
/// 2-unit rim and a soft shadow, drawn at 2x its size (made once per size).
SpriteRef MakeCardSprite(int width, int height);
/// A pill of `width` x `height` units in `colour` (0xRRGGBB) with a gloss and a darker rim,
/// drawn at 2x its size (made once per size and colour).
SpriteRef MakePillSprite(int width, int height, uint32_t colour);
/// A banner picture of one of the maker's games (0 to 2): a gradient card with jewels.
SpriteRef MakeBannerSprite(int index);

}  // namespace lb::screens
