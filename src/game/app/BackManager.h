#pragma once
// BackManager: the registry of popups that the back key can close.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SharedRegistry.h"

namespace lb {

class Button;

/// Base of every popup the back key can close. A popup registers at its first run and leaves
/// the registry when destroyed; hiding it keeps it registered.
class BackManager : public Component {
public:
    /// The popup's close (or cancel) button; the back key invokes its click handlers.
    Ref<Button> m_button;
    /// False: created on opening and destroyed on closing (open while registered). True: stays
    /// in the scene and is shown and hidden (open while its object is active).
    bool m_isCanvas = false;

    /// The live registered popups, in registration order.
    static std::vector<BackManager*> m_activeList();
    /// The popup the back key acts on: the last registered one with `m_isCanvas` false, else
    /// the last registered and active one with `m_isCanvas` true; null when none is open.
    static BackManager* BackKeyTarget();
    /// True when this popup is in the registry.
    bool isRegistered() const;

    /// Registers the popup (first run).
    void Start() override;
    /// Unregisters the popup.
    void OnDestroy() override;

private:
    static std::vector<Ref<BackManager>>& Registry();
    std::shared_ptr<std::vector<Ref<BackManager>>> m_registry;  // joined at Start
};

}  // namespace lb
