#pragma once
// KWPopup: the library's popup base, with a registry of open popups of its own.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SharedRegistry.h"
#include "game/corelib/PrefabTemplate.h"

namespace lb {

/// A library popup: listed in `listPopup` from its first run until it is closed or destroyed.
class KWPopup : public Component {
public:
    /// The popup has been closed (or destroyed) and left `listPopup`.
    bool isClosed = false;

    /// The open library popups, in opening order.
    static std::vector<KWPopup*> listPopup();

    /// Creates a copy of `prefab` under `parent` (keeping its world position), then resets its
    /// local scale, local position and size delta; the copy's T, or null when it has none.
    template <class T>
    static T* Create(const PrefabTemplate& prefab, Transform* parent) {
        GameObject* copy = CreateCopy(prefab, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    /// The number of open library popups.
    static int GetPopupCount();
    /// Passes the back key to the popup opened last; nothing when none is open.
    static void BackButtonPressed();

    /// Lists the popup.
    void Start() override;
    /// Leaves the list unless already closed.
    void OnDestroy() override;
    /// Leaves the list, deactivates and destroys the popup (once).
    virtual void Close();
    /// What the popup does when the back key reaches it.
    virtual void OnBackButtonPressed() = 0;

private:
    static GameObject* CreateCopy(const PrefabTemplate& prefab, Transform* parent);
    static std::vector<Ref<KWPopup>>& Registry();
    void Unlist();
    std::shared_ptr<std::vector<Ref<KWPopup>>> m_registry;  // joined at Start
};

}  // namespace lb
