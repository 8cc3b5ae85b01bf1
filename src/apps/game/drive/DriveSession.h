#pragma once
// DriveSession: runs drive-protocol commands against an engine, one line at a time.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace lb {
class Component;
class Engine;
}  // namespace lb

namespace lb::drive {

/// One command's answer: the JSON object written back as one line, members in the order
/// they were set (as documented: "ok" first, the state's members in their listed order).
using Reply = nlohmann::ordered_json;

/// The answer to a command that cannot be done.
Reply Fail(std::string message);
/// The plain success answer {"ok":true}.
Reply Ok();

/// The state a drive run keeps between commands: the engine it steps, where the pointer is,
/// the order in which popups opened, and whether `quit` was asked for. Commands run between
/// frames; those that need frames run them through RunFrames, which steps 1/60 s at a time.
class DriveSession {
public:
    /// Drives `engine`, which must outlive the session.
    explicit DriveSession(Engine& engine) : m_engine(engine) {}

    /// Runs one command line and returns its answer, compact JSON without a newline.
    std::string Execute(std::string_view line);
    /// The same, as a JSON value.
    Reply Run(std::string_view line);

    /// True once `quit` has run or the game asked to quit.
    bool finished() const;

    /// Runs `count` frames of 1/60 s (fewer when the game quits on the way).
    void RunFrames(int count);
    /// With `on`, frames are paced to the wall clock (one every 1/60 s at most), so that a
    /// sound device, which plays in real time, hears the game as it happens.
    void SetRealTimePacing(bool on) { m_realTime = on; }
    /// Queues pointer events at a world point (converted to screen pixels, y down).
    void PointerDown(Vec2 world);
    void PointerMove(Vec2 world);
    void PointerUp();
    /// The screen pixel (y down) of a world point, through the main camera when there is one.
    Vec2 WorldToScreen(Vec2 world) const;
    /// The world point of a screen pixel (y down).
    Vec2 ScreenToWorld(Vec2 screen) const;

    /// Names of the open popups, in the order they opened.
    std::vector<std::string> openPopups() const;
    /// Brings the popup order up to date with the open containers.
    void TrackPopups();

    /// Wall-clock seconds of the frame that handled the last drop's release (the placement,
    /// clear, refill, game-over check and save), for the play benchmark.
    double lastReleaseFrameSeconds() const { return m_releaseFrameSeconds; }
    /// Records it (the drop command).
    void SetReleaseFrameSeconds(double s) { m_releaseFrameSeconds = s; }

    /// Marks the session as finished (the quit command).
    void MarkQuit() { m_quit = true; }
    Engine& engine() { return m_engine; }

    /// The length limit of one command line.
    static constexpr size_t kMaxLine = 4096;
    /// The frame length the session steps.
    static constexpr float kFrame = 1.0f / 60;

private:
    Engine& m_engine;
    void Pace();

    bool m_quit = false;
    bool m_realTime = false;
    std::chrono::steady_clock::time_point m_nextFrame;  // when a paced frame may run next
    double m_releaseFrameSeconds = 0;
    struct OpenPopup {
        Ref<Component> popup;
        std::string name;
    };
    std::vector<OpenPopup> m_popups;  // in the order they opened
};

}  // namespace lb::drive
