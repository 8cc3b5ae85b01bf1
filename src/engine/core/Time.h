#pragma once
// Time: the frame clock. Only the app's main loop reads the wall clock; tests step it.

namespace lb {

/// The engine's clock for the current frame.
struct TimeState {
    /// Game time of this frame in seconds (scaled by timeScale).
    float deltaTime = 0;
    /// Real seconds of this frame.
    float unscaledDeltaTime = 0;
    /// Game time since start.
    double time = 0;
    /// Real time since start.
    double unscaledTime = 0;
    /// Multiplies deltaTime; 0 pauses game time.
    float timeScale = 1;
    /// Game time of one physics step.
    float fixedDeltaTime = 0.02f;
    /// Frames run so far.
    long long frameCount = 0;
    /// Game time not yet consumed by physics steps.
    double fixedAccumulator = 0;
    /// Frames per second the app asks for (the main loop paces itself by it).
    int targetFrameRate = 60;
};

/// Static access to the running engine's clock, spelled as game code expects.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static long long frameCount();
};

}  // namespace lb
