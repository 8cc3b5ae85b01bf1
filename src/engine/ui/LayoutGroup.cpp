/*
 * Measures and places the children of a row or column, handling each axis in turn. LayoutSize adds
 * up what the children need and is reached again through LayoutRebuilder::LayoutSize for nested
 * groups, so a size query descends the tree. Arrange divides the rectangle the group has now and
 * writes sizes and positions to the children, so an outer group has to be arranged before the
 * groups inside it. Both take their children from LayoutChildren, which keeps measuring and
 * placing in agreement about who counts.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace lb {

namespace {

// Alignment as fractions of the spare space: x from the left, y from the top.
Vec2 AlignmentFraction(TextAnchor a) {
    // Relies on the anchors being numbered row by row from the upper left, three to a row: 5 gives
    // 5 % 3 = 2 and 5 / 3 = 1, so (1, 0.5), the right edge at mid height.
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

std::vector<RectTransform*> LayoutChildren(const GameObject* o) {
    std::vector<RectTransform*> out;
    for (const auto& child : o->children())
        if (RectTransform* rt = child->rectTransform(); LayoutRebuilder::TakesPartInLayout(rt))
            out.push_back(rt);
    return out;
}

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

float LayoutGroup::LayoutSize(int axis, bool preferred) const {
    const int mainAxis = m_vertical ? 1 : 0;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    int n = 0;
    for (RectTransform* child : LayoutChildren(gameObject())) {
        const float s = control ? LayoutRebuilder::LayoutSize(child, axis, preferred)
                                : Get(child->size(), axis);
        // Sizes add up along the group's axis, while across it the largest child decides. Children
        // 30 and 50 wide with spacing 10 and padding 5 + 5 need 100 in a row but 60 in a column.
        total = axis == mainAxis ? total + s : std::max(total, s);
        ++n;
    }
    // Without the n > 1 test an empty group would subtract one spacing.
    if (axis == mainAxis && n > 1)
        total += spacing * (n - 1);
    return pad + total;
}

void LayoutGroup::Arrange() {
    RectTransform* self = rectTransform();
    if (!self)
        return;
    const std::vector<RectTransform*> children = LayoutChildren(gameObject());
    const size_t n = children.size();
    if (n == 0)
        return;
    const Vec2 size = self->size();
    const Vec2 align = AlignmentFraction(childAlignment);
    const int mainAxis = m_vertical ? 1 : 0;

    std::vector<Vec2> sizes(n), offsets(n);  // offsets from the top-left corner, y down
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float padStart = axis == 0 ? padding.left : padding.top;
        const float padEnd = axis == 0 ? padding.right : padding.bottom;
        const float avail = Get(size, axis) - padStart - padEnd;
        const float alignFrac = Get(align, axis);

        std::vector<float> mins(n), prefs(n), flexes(n);
        float sumMin = 0, sumPref = 0, sumFlex = 0;
        for (size_t i = 0; i < n; ++i) {
            if (control) {
                mins[i] = LayoutRebuilder::LayoutSize(children[i], axis, false);
                prefs[i] = std::max(mins[i], LayoutRebuilder::LayoutSize(children[i], axis, true));
            } else {
                // A child whose size the group does not control has equal minimum and preferred
                // size, so it is never shrunk.
                mins[i] = prefs[i] = Get(children[i]->size(), axis);
            }
            flexes[i] = LayoutRebuilder::FlexibleSize(children[i], axis);
            // Expanding raises a weight to at least 1 but keeps larger ones, so weights 3 and 0
            // share as 3 to 1.
            if (expand)
                flexes[i] = std::max(flexes[i], 1.0f);
            sumMin += mins[i];
            sumPref += prefs[i];
            sumFlex += flexes[i];
        }

        if (axis != mainAxis) {
            for (size_t i = 0; i < n; ++i) {
                float s = prefs[i];
                // Across the axis each child is sized alone. A flexible one fills the space;
                // another takes it within its limits: with minimum 20 and preferred 60, a space of
                // 100 gives 60, 40 gives 40 and 10 gives 20.
                if (control)
                    s = flexes[i] > 0 ? std::max(mins[i], avail)
                                      : std::clamp(avail, mins[i], prefs[i]);
                Set(sizes[i], axis, s);
                Set(offsets[i], axis, padStart + (avail - s) * alignFrac);
            }
            continue;
        }

        const float gaps = spacing * static_cast<float>(n - 1);
        const float extra = avail - gaps - sumPref;
        std::vector<float> slots(n);
        for (size_t i = 0; i < n; ++i) {
            float s = prefs[i];
            // Too little room: every child gives up the same fraction of its way from preferred to
            // minimum. Minimums 20 and 40, preferred 60 and 80 and 100 available give t = 40 / 80,
            // so sizes 40 and 60. A zero range skips the division.
            if (control && extra < 0) {
                const float range = sumPref - sumMin;
                const float t =
                    range > 0 ? std::clamp((avail - gaps - sumMin) / range, 0.0f, 1.0f) : 1.0f;
                s = mins[i] + (prefs[i] - mins[i]) * t;
            }
            float slot = s;
            if (extra > 0 && sumFlex > 0) {
                // Spare space goes out by weight: 60 over weights 1 and 2 adds 20 and 40. An
                // uncontrolled child keeps its size and is only aligned inside the wider slot.
                slot += extra * flexes[i] / sumFlex;
                if (control)
                    s = slot;
            }
            Set(sizes[i], axis, s);
            slots[i] = slot;
        }
        float used = gaps;
        for (float s : slots)
            used += s;
        // When the slots overflow, the maximum with 0 keeps the first one at the padding, so the
        // excess runs off the end.
        float pos = padStart + std::max(0.0f, avail - used) * alignFrac;
        for (size_t i = 0; i < n; ++i) {
            Set(offsets[i], axis, pos + (slots[i] - Get(sizes[i], axis)) * alignFrac);
            pos += slots[i] + spacing;
        }
    }

    for (size_t i = 0; i < n; ++i) {
        RectTransform* c = children[i];
        const Vec2 pivot = c->pivot();
        c->SetAnchors({0, 1}, {0, 1});
        c->SetSizeDelta(sizes[i]);
        // Offsets give the top-left corner with y down, but the anchored position is that of the
        // pivot with y up. A 100 by 40 child at offset (10, 20) with a centred pivot lands at (60,
        // -40).
        c->SetAnchoredPosition(
            {offsets[i].x + pivot.x * sizes[i].x, -(offsets[i].y + (1 - pivot.y) * sizes[i].y)});
    }
}

}  // namespace lb
