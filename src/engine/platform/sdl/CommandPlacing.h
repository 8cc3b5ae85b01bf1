#pragma once
// CommandPlacing: where a command lands in pixels, with the text pictures a painter draws.

#include "engine/platform/sdl/SpriteTextures.h"
#include "engine/platform/sdl/TextTextures.h"
#include "engine/render/DrawList.h"
#include "engine/render/Lowering.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Viewport.h"

namespace lb::sdl {

/// True when `cmd` leaves every pixel as it is (no alpha, or a wholly transparent sprite).
bool DrawsNothing(SpriteTextures& sprites, const DrawCommand& cmd);
/// The rendered picture of a text command and where it lies in local units (`quad`), or null
/// when it draws nothing. `steps` as TextPixelsPerUnit says.
const TextTexture* PlaceTextPicture(TextTextures& texts, const DrawCommand& cmd,
                                    const Viewport& viewport, bool steps, LocalQuad& quad);
/// The pixels `cmd` may touch (with a small margin), empty when it draws nothing.
PixelRect CommandBounds(SpriteTextures& sprites, TextTextures& texts, const DrawCommand& cmd,
                        const Viewport& viewport, bool steps);

}  // namespace lb::sdl
