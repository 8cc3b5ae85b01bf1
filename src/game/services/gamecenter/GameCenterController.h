#pragma once
// GameCenterController: signs the player in to the game services on demand.

#include <functional>

#include "engine/core/Component.h"

namespace lb {

/// A light scene component that signs in when asked and tells the caller whether it worked.
/// The game scene makes one and hands it to the main screen; not kept across scene loads,
/// and Instance makes a new one when the old one is gone (it needs nothing of the scene).
class GameCenterController : public Component {
public:
    /// The registered controller: found in the scene, or made when there is none.
    static GameCenterController* Instance();

    /// Answers `callback` with true at once when signed in; otherwise initialises the SDK,
    /// asks it and the local user to sign in, and answers with the local user's result.
    void LoginGameCenter(std::function<void(bool)> callback);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lb
