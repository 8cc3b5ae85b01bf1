#pragma once
// Platform: the window, its events and the operating system's services.

namespace lb {

class Engine;

/// What a phone's system tells an app about its life.
enum class AppLifecycle { Background, Foreground, LowMemory, Terminating };

/// The app's host: pumps window events into the engine's input and focus events. Headless
/// runs use the null platform.
class Platform {
public:
    virtual ~Platform() = default;
    /// Feeds pending window events to the engine; called before each frame by the main loop.
    virtual void PumpEvents(Engine& engine) = 0;
    /// Queues the system's events for `what` as the phone would send them, for the next
    /// PumpEvents (drive protocol, tests); false where the platform has no such events.
    virtual bool PostLifecycle(AppLifecycle) { return false; }
};

}  // namespace lb
