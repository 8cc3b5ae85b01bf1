#pragma once
// Platform: the window, its events and the operating system's services.

namespace lb {

class Engine;

/// The app's host: pumps window events into the engine's input and focus events. Headless
/// runs use the null platform.
class Platform {
public:
    virtual ~Platform() = default;
    /// Feeds pending window events to the engine; called before each frame by the main loop.
    virtual void PumpEvents(Engine& engine) = 0;
};

}  // namespace lb
