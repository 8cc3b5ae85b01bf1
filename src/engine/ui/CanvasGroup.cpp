#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace lb {

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
    float a = 1;
    for (const GameObject* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g && g->alive() && g->enabled())
                a *= g->alpha();
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g && g->alive() && g->enabled() && !g->interactable)
                return false;
    return true;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g && g->alive() && g->enabled() && !g->blocksRaycasts)
                return false;
    return true;
}

}  // namespace lb
