#pragma once
// OffscreenRender: drawing a frame into a picture off screen, for a camera rendered into a
// picture of its own size.

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace lb {

/// Implemented by render backends that can draw into a target of any size and read it back.
class OffscreenRenderer {
public:
    virtual ~OffscreenRenderer() = default;
    /// Draws `list` into a new `width` x `height` render target, reads the pixels into a new
    /// picture (RGBA, 8 bits a channel, no mipmaps) and destroys the target; the screen's own
    /// target is restored. Null when the target cannot be made or read.
    virtual std::shared_ptr<Sprite> RenderToPicture(const DrawList& list, int width,
                                                    int height) = 0;
};

}  // namespace lb
