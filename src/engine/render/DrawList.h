#pragma once
// DrawList: what one frame draws, in order, as the UI builds it for the render backend.

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace lb {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold };

/// One image or text to draw. `world` maps the local rectangle `rect` to world units.
struct DrawCommand {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Affine2 world;
    Rect rect;
    /// Tint, with the alpha of every enclosing canvas group multiplied in.
    Color color;

    // Images.
    SpriteRef sprite;      // null draws a solid rectangle of `color`
    float grayscale = 0;   // the material's "_GrayscaleAmount"
    float fillAmount = 1;  // horizontal fill from the left
    bool sliced = false;   // nine-slice by the sprite's borders

    // Texts.
    std::string text;  // UTF-8, with <size=N> and <color=...> markup when richText
    bool richText = true;
    float fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;

    /// The graphic that made it (its instance id; 0 for none), so that a renderer can follow
    /// it from frame to frame.
    uint64_t source = 0;
    /// Its size or turn on screen changed within the last few frames (a scale or turn
    /// animation), as the renderer's ShapeHistory finds: painters that make copies of
    /// pictures at their on-screen size draw it sampled on the fly instead.
    bool resizing = false;

    /// Draws exactly the same (sprites compare by identity: they never change).
    bool operator==(const DrawCommand&) const = default;
};

/// A frame's drawing: the world area shown (the canvas at the screen's shape, centred on the
/// origin) and the commands, back to front.
struct DrawList {
    Vec2 viewSize{640, 1136};
    Color clearColor = Color::Hex(0x0B0D1E);
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
    bool operator==(const DrawList&) const = default;
};

}  // namespace lb
