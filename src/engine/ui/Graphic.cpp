/*
 * Gives graphics without content their defaults, and fills the common part of a draw command; a
 * subclass calls BeginDrawCommand before setting its own fields, since it overwrites them.
 */
#include "engine/ui/Graphic.h"

#include <string>

#include "engine/core/RectTransform.h"

namespace lb {

Vec2 Graphic::preferredSize() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vec2{};
}

bool Graphic::BuildDrawCommand(DrawCommand&, float, const Affine2&, const Rect&) const {
    return false;
}

bool Graphic::BeginDrawCommand(DrawCommand& cmd, float groupAlpha, DrawCommand::Kind kind,
                               const Affine2& world, const Rect& rect) const {
    Color c = m_color * m_tint;
    c.a *= groupAlpha;
    // Returns before the first write, so on false `cmd` still holds the reused slot's previous
    // contents.
    if (c.a <= 0)
        return false;
    cmd.kind = kind;
    cmd.world = world;
    cmd.rect = rect;
    cmd.color = c;
    cmd.sprite.reset();
    // Static, so the name is built once rather than for every graphic drawn.
    static const std::string kGrayscale = "_GrayscaleAmount";
    cmd.grayscale = m_material ? m_material->GetFloat(kGrayscale) : 0;
    cmd.fillAmount = 1;
    cmd.sliced = false;
    cmd.text.clear();
    cmd.richText = true;
    cmd.fontSize = 24;
    cmd.fontStyle = FontStyle::Normal;
    cmd.alignment = TextAnchor::MiddleCenter;
    cmd.wrap = true;
    cmd.lineSpacing = 1;
    cmd.source = uint64_t(instanceId());
    cmd.resizing = false;
    return true;
}

}  // namespace lb
