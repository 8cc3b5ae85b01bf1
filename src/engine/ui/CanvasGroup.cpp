#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace lb {

namespace {

// Whether `test` holds for every live, enabled canvas group on `obj` and its ancestors,
// nearest first; stops at the first group that fails it.
template <class F>
bool AllGroups(const GameObject* obj, F&& test) {
    for (const GameObject* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g && g->alive() && g->enabled() && !test(*g))
                return false;
    return true;
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
    float a = 1;
    AllGroups(obj, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* obj) {
    return AllGroups(obj, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* obj) {
    return AllGroups(obj, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace lb
