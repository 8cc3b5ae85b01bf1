/*
 * Works out what a draw command covers before it is drawn. CommandBounds drops invisible commands,
 * then takes an image's own rectangle or, for text, the quad from PlaceTextPicture, and converts
 * it to pixels.
 */
#include "engine/platform/sdl/CommandPlacing.h"

namespace lb::sdl {

bool DrawsNothing(SpriteTextures& sprites, const DrawCommand& cmd) {
    // An image command without a sprite still counts as drawing, since only a sprite can be found
    // clear.
    return cmd.color.a <= 0 ||
           (cmd.kind == DrawCommand::Kind::Image && cmd.sprite && sprites.IsClear(*cmd.sprite));
}

const TextTexture* PlaceTextPicture(TextTextures& texts, const DrawCommand& cmd,
                                    const Viewport& viewport, bool steps, LocalQuad& quad) {
    const float ppu = TextPixelsPerUnit(cmd, viewport, steps);
    if (ppu <= 0)
        return nullptr;
    TextStyle style;
    style.fontSize = cmd.fontSize;
    style.pixelsPerUnit = ppu;
    style.bold = cmd.fontStyle == FontStyle::Bold;
    style.richText = cmd.richText;
    // Zero stands for no wrapping.
    style.wrapWidth = cmd.wrap ? cmd.rect.width : 0;
    style.lineSpacing = cmd.lineSpacing;
    // The tint's alpha (canvas-group fades) is applied when drawing, so fades reuse the
    // picture.
    style.color = cmd.color.WithAlpha(1);
    const TextTexture& tex = texts.Get(cmd.text, style, HorizontalAlign(cmd.alignment));
    if (!tex.drawn())
        return nullptr;
    quad = PlaceText(
        cmd, {tex.width, tex.height, tex.originX, tex.originY, tex.blockWidth, tex.blockHeight},
        ppu, viewport);
    // Points at the picture obtained from `texts`, so the caller must not free it; `quad` is
    // filled only when the result is not null.
    return &tex;
}

PixelRect CommandBounds(SpriteTextures& sprites, TextTextures& texts, const DrawCommand& cmd,
                        const Viewport& viewport, bool steps) {
    // Checked first, so that fully faded text never has a picture made for it.
    if (DrawsNothing(sprites, cmd))
        return {};
    Rect local = cmd.rect;
    if (cmd.kind == DrawCommand::Kind::Text) {
        LocalQuad q;
        if (!PlaceTextPicture(texts, cmd, viewport, steps, q))
            return {};
        // Text is bounded by its placed picture, not by the command's rectangle, which may differ
        // in size.
        local = q.local;
    }
    return PixelBounds(viewport, cmd.world, local);
}

}  // namespace lb::sdl
