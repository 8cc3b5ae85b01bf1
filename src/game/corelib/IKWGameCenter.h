#pragma once
// IKWGameCenter: the listener of real-time match events. No component of this game
// implements it.

#include <string>

namespace lb {

/// Told what happens in a real-time match of the game services.
class IKWGameCenter {
public:
    virtual ~IKWGameCenter() = default;
    virtual void MatchWasCancelled() = 0;
    virtual void MatchDidFailed() = 0;
    virtual void MatchReady() = 0;
    /// `data` arrived from the player `playerId`.
    virtual void ReceiveData(const std::string& data, const std::string& playerId) = 0;
    virtual void PlayerStateChanged(const std::string& playerId, bool connected) = 0;
    virtual void AuthenticationChanged(bool authenticated) = 0;
};

}  // namespace lb
