#pragma once
// GameServices: the game-services SDK acting as the engine's social platform.

#include <cstdint>
#include <functional>
#include <string>

namespace lb {

/// The SDK's client configuration.
struct GameServicesConfiguration {
    /// Ask for the player's e-mail address and server access (off by default).
    bool requestEmail = false;
    bool requestServerAuthCode = false;
};

/// The signed-in (or not) player of this device.
class LocalUser {
public:
    virtual ~LocalUser() = default;
    /// True while the player is signed in.
    virtual bool authenticated() const = 0;
    /// Signs the player in; `onDone` gets true on success (later, on the main thread).
    virtual void Authenticate(std::function<void(bool)> onDone) = 0;
};

/// The game-services SDK. Answers arrive on the main thread.
class GameServices {
public:
    virtual ~GameServices() = default;
    /// The client configuration with its defaults.
    virtual GameServicesConfiguration DefaultConfiguration() const { return {}; }
    /// Initialises the SDK with a configuration.
    virtual void InitializeInstance(const GameServicesConfiguration& config) = 0;
    /// Switches the SDK's debug log.
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    /// Makes this SDK the engine's social platform.
    virtual void Activate() = 0;
    /// The SDK's own sign-in request; `onDone` gets true on success.
    virtual void Authenticate(std::function<void(bool)> onDone) = 0;
    /// The local player.
    virtual LocalUser& localUser() = 0;
    /// Opens the leaderboard screen.
    virtual void ShowLeaderboardUI() = 0;
    /// Opens the achievements screen.
    virtual void ShowAchievementsUI() = 0;
    /// Reports a score to a board; `onDone` gets true when it was recorded.
    virtual void ReportScore(int64_t score, const std::string& board,
                             std::function<void(bool)> onDone) = 0;
    /// Reports an achievement's progress in percent (100 unlocks it).
    virtual void ReportProgress(const std::string& achievement, double percent,
                                std::function<void(bool)> onDone) = 0;
};

}  // namespace lb
