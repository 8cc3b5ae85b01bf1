#pragma once
// AdPictures: pictures drawn for house ads that come without their own.

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace lb {

/// A picture of `width` x `height`: a diagonal gradient of the accent colour with soft stripes.
SpriteRef DrawAdPicture(Color accent, int width, int height);
/// The ad-choices logo: a small light-blue triangle mark on white.
SpriteRef DrawAdChoicesLogo(int size);

}  // namespace lb
