#pragma once
// MainManager: the main-screen controller of the game scene (title and play states, pause).

#include "engine/core/Component.h"

namespace lb {

/// The main-screen controller, one per game scene. This first cut carries only what the
/// board calls; the main screen completes it.
class MainManager : public Component {
public:
    /// The registered instance; found in the scene or created when none is registered.
    static MainManager* Instance();

    /// The pause panel is open.
    bool isOn = false;

    void Awake() override;
    void OnDestroy() override;

    /// Closes the pause panel silently if it is open.
    void ClosePause();
};

}  // namespace lb
