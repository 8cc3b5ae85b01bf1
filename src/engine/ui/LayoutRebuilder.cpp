/*
 * Lays out a UI subtree in two passes. A depth-first walk fits each object after its children and
 * records the groups it meets before going below them; the recorded groups are then arranged in
 * that order, so an outer group has placed its children before a nested group works inside its own
 * rectangle. The size queries put a LayoutElement's override first, then the object's group, then
 * its graphics.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/ExactCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace lb {

namespace {

// Component order decides when several match, and dynamic_cast also finds classes derived from T,
// which the lookup of LayoutGroup relies on.
template <class T>
T* FirstEnabled(const GameObject* o) {
    for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive() && t->enabled())
            return t;
    return nullptr;
}

// Applies the fitters children first, and lists the groups parents first (in tree order).
void FitAndGather(GameObject* o, std::vector<LayoutGroup*>& groups) {
    if (!o->activeInHierarchy())
        return;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    const auto& comps = o->components();
    for (size_t i = 1; i < comps.size(); ++i) {  // the Transform (first) is neither
        Component* c = comps[i].get();
        if (!c->alive() || !c->enabled())
            continue;
        if (auto* g = dynamic_cast<LayoutGroup*>(c); g && !group)
            group = g;
        else if (auto* f = ExactCast<ContentSizeFitter>(c); f && !fitter)
            fitter = f;
    }
    // Recorded before the recursion below, which is what puts parents ahead of their descendants
    // in the list.
    if (group)
        groups.push_back(group);
    for (const auto& child : o->children())
        FitAndGather(child.get(), groups);
    // Runs after the recursion, so fitters further down have already been applied.
    if (fitter)
        fitter->Fit();
}

}  // namespace

void LayoutRebuilder::ForceRebuild(RectTransform* root) {
    if (!root)
        return;
    std::vector<LayoutGroup*> groups;
    FitAndGather(root->gameObject(), groups);
    for (LayoutGroup* g : groups)
        g->Arrange();
}

bool LayoutRebuilder::TakesPartInLayout(const RectTransform* rt) {
    if (!rt || !rt->gameObject()->activeInHierarchy())
        return false;
    const auto* e = FirstEnabled<LayoutElement>(rt->gameObject());
    return !(e && e->ignoreLayout);
}

float LayoutRebuilder::LayoutSize(const RectTransform* rt, int axis, bool preferred) {
    const GameObject* o = rt->gameObject();
    float minimum = 0;
    const auto* e = FirstEnabled<LayoutElement>(o);
    const LayoutGroup* group = FirstEnabled<LayoutGroup>(o);
    if (e) {
        const float m = axis == 0 ? e->minWidth : e->minHeight;
        // Zero is a real override here; a negative value falls back to the group's minimum, or to
        // 0 without a group.
        if (m >= 0)
            minimum = m;
        else if (group)
            minimum = group->LayoutSize(axis, false);
    } else if (group) {
        minimum = group->LayoutSize(axis, false);
    }
    if (!preferred)
        return minimum;
    if (e) {
        const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // The minimum wins over a smaller preferred size: minimum 100 with preferred 80 gives 100.
        if (p >= 0)
            return std::max(minimum, p);
    }
    float content = 0;
    if (group) {
        content = group->LayoutSize(axis, true);
    } else {
        // Reached only without a group, so a background graphic on a group's object does not
        // count. Several graphics give the largest size, not the sum: widths 40 and 64 give 64.
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->alive() && g->enabled()) {
                const Vec2 s = g->preferredSize();
                content = std::max(content, axis == 0 ? s.x : s.y);
            }
    }
    return std::max(minimum, content);
}

float LayoutRebuilder::FlexibleSize(const RectTransform* rt, int axis) {
    const auto* e = FirstEnabled<LayoutElement>(rt->gameObject());
    const float f = e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1;
    // An unset share (-1) becomes 0, so it cannot reduce a total of shares.
    return f > 0 ? f : 0;
}

}  // namespace lb
