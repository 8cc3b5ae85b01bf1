#pragma once
// ColorTypeButton: one button of the editor's palette.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "game/board/BoardTypes.h"

namespace lb {

/// Pairs a tile colour type with the colour it is drawn in.
class ColorTypeButton : public Component {
public:
    TileColorType m_colorType = TileColorType::None;
    Color m_color = Color::White();
};

}  // namespace lb
