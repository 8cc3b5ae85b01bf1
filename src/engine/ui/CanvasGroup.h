#pragma once
// CanvasGroup: alpha and interaction switches shared by every UI element below an object.

#include "engine/core/Component.h"

namespace lb {

class GameObject;

/// Multiplies the alpha of every graphic below its object (nested groups multiply) and
/// switches interaction and pointer ray casts for the whole subtree.
class CanvasGroup final : public Component {
public:
    float alpha() const { return m_alpha; }
    /// Sets the alpha, clamped to 0..1.
    void SetAlpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }

    /// When false, buttons, toggles and fields below do not react.
    bool interactable = true;
    /// When false, ray casts pass through every graphic below.
    bool blocksRaycasts = true;

    /// The product of the alphas of the enabled groups on `obj` and its ancestors.
    static float EffectiveAlpha(const GameObject* obj);
    /// False when an enabled group on `obj` or an ancestor is not interactable.
    static bool EffectiveInteractable(const GameObject* obj);
    /// False when an enabled group on `obj` or an ancestor does not block ray casts.
    static bool EffectiveBlocksRaycasts(const GameObject* obj);

private:
    float m_alpha = 1;
};

}  // namespace lb
