#pragma once
// ImageText: a number of one or two digits drawn with digit pictures.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class GameScript;
class Image;

/// Draws 0..99 with GameScript's digit sprites in its first two images.
class ImageText : public Component {
public:
    /// The game script whose digit pictures it draws with (scene).
    Ref<GameScript> m_gameScript;
    /// The digit images; the first two are used (scene).
    std::vector<Ref<Image>> m_imageNums;

    /// Shows `number` (0 to 99), centred on the anchor.
    void SetNumber(int number);
};

}  // namespace lb
