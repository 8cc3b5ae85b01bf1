/*
 * Fits a sprite into the object's rectangle and describes it as a draw command. BuildDrawCommand
 * lets Graphic fill the shared fields, then replaces the rectangle, sprite and fill settings. The
 * sprite's pixel size also serves as the layout size and as the target of SetNativeSize.
 */
#include "engine/ui/Image.h"

#include "engine/core/RectTransform.h"

namespace lb {

Vec2 Image::preferredSize() const {
    if (m_sprite && m_sprite->width > 0 && m_sprite->height > 0)
        return {static_cast<float>(m_sprite->width), static_cast<float>(m_sprite->height)};
    return Graphic::preferredSize();
}

Rect Image::drawRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? drawRect(rt->rect()) : Rect{};
}

Rect Image::drawRect(Rect r) const {
    // The size tests also keep the divisions below from dividing by zero.
    if (!preserveAspect || m_type == Type::Sliced || !m_sprite || m_sprite->width <= 0 ||
        m_sprite->height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    const float spriteAspect = static_cast<float>(m_sprite->width) / m_sprite->height;
    const float rectAspect = r.width / r.height;
    // The rect's origin is the pivot, so the pivot's fraction is where 0 lies in it.
    const Vec2 pivot{-r.x / r.width, -r.y / r.height};
    if (spriteAspect > rectAspect) {  // too tall: shrink the height about the pivot
        // A 200 by 100 sprite in a 100 by 100 rect with a central pivot gets height 50, and y goes
        // from -50 to -25, so the pivot stays in the middle.
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !m_sprite)
        return;
    const Vec2 size = preferredSize();
    // The part of the size that the anchors give. The delta is added to it, so it must come off
    // the wanted size.
    const Vec2 parentSpan = rt->size() - rt->sizeDelta();
    rt->SetSizeDelta(size - parentSpan);
}

bool Image::BuildDrawCommand(DrawCommand& cmd, float groupAlpha, const Affine2& world,
                             const Rect& rect) const {
    if (m_type == Type::Filled && m_fillAmount <= 0)
        return false;
    if (!BeginDrawCommand(cmd, groupAlpha, DrawCommand::Kind::Image, world, rect))
        return false;
    cmd.rect = drawRect(rect);
    cmd.sprite = m_sprite;
    cmd.fillAmount = m_type == Type::Filled ? m_fillAmount : 1;
    cmd.sliced = m_type == Type::Sliced;
    return true;
}

}  // namespace lb
