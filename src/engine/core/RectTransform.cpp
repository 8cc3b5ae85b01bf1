/*
 * Derives a UI rectangle from anchors, pivot, position and sizeDelta, recomputed up the parent
 * chain on each call, so a resized parent takes effect without any notification.
 */
#include "engine/core/RectTransform.h"

namespace lb {

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2::Scale(m_sizeDelta, m_pivot);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2::Scale(m_sizeDelta, Vec2{1, 1} - m_pivot);
}

// Moves the lower-left corner and holds the upper-right one. With pivot 0.5, size 100 and position
// 0, setting -30 gives d = 20, size 80 and position 10, so the corners sit at -30 and 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 d = v - offsetMin();
    m_sizeDelta -= d;
    SetAnchoredPosition(anchoredPosition() + Vec2::Scale(d, Vec2{1, 1} - m_pivot));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 d = v - offsetMax();
    m_sizeDelta += d;
    SetAnchoredPosition(anchoredPosition() + Vec2::Scale(d, m_pivot));
}

void RectTransform::Stretch() {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0, m_anchoredPosition.z};
}

Rect RectTransform::rect() const {
    // A parent without a rectangle counts as size zero, which leaves sizeDelta as the whole size.
    Vec2 parentSize{};
    if (const Transform* p = parent(); p && p->isRect())
        parentSize = static_cast<const RectTransform*>(p)->rect().size();
    const float w = parentSize.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x;
    const float h = parentSize.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y;
    return {-m_pivot.x * w, -m_pivot.y * h, w, h};
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    const Rect r = rect();
    const Affine2 m = localToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // Testing in local space lets a rotated or scaled rectangle use the plain bounds check.
    const Vec2 local = worldToLocal().Apply(world);
    return rect().Contains(local);
}

}  // namespace lb
