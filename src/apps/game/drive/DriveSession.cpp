/*
 * Takes a command line through checks, table lookup and handler to a JSON answer, and gives
 * handlers the means to run frames and move the pointer. Time advances only when a handler runs
 * frames; pointer calls merely queue input for those frames. World points have y up and input
 * pixels y down, so the conversions flip the axis.
 */
#include "apps/game/drive/DriveSession.h"

#include <thread>

#include "apps/game/drive/DriveCommands.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"

namespace lb::drive {

Reply Fail(std::string message) {
    return {{"ok", false}, {"error", std::move(message)}};
}

Reply Ok() {
    return {{"ok", true}};
}

std::string DriveSession::Execute(std::string_view line) {
    // Replace any bytes that are not UTF-8 (echoed names) instead of throwing.
    return Run(line).dump(-1, ' ', false, Reply::error_handler_t::replace);
}

Reply DriveSession::Run(std::string_view line) {
    // Drops one carriage return, so input with CRLF line ends works.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > kMaxLine)
        return Fail("line too long (over " + std::to_string(kMaxLine) + " bytes)");
    if (line.find('\0') != std::string_view::npos)
        return Fail("NUL byte in the line");
    // Once finished, every command is refused, a second quit included.
    if (finished())
        return Fail("the game has quit");
    // The words are views into the line, so they must not be kept beyond this call.
    const DriveWords words = SplitWords(line);
    if (words.words.empty())
        return Fail("empty command");
    for (const Command& c : Commands()) {
        if (c.name != words.words[0])
            continue;
        const int given = int(words.words.size()) - 1;
        // "drop 0 3" gives 2 words where 3 are needed and answers the usage; a name command fails
        // only with no words.
        if (c.arity >= 0 ? given != c.arity : given == 0)
            return Fail("usage: " + std::string(c.usage));
        Reply reply = c.run(*this, words);
        // An answer acknowledges what the game did: what it saved is durable before it goes.
        m_engine.prefs().WaitForCommits();
        return reply;
    }
    return Fail("unknown command: " + std::string(words.words[0]));
}

bool DriveSession::finished() const {
    return m_quit || m_engine.quitRequested() || QuitSignals::Received();
}

void DriveSession::Pace() {
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(kFrame)));
    const auto now = Clock::now();
    // Time spent between commands is not made up for: the game waited, as a paused one does.
    if (m_nextFrame < now - frame)
        m_nextFrame = now;
    std::this_thread::sleep_until(m_nextFrame);
    // Counts from the planned time, not from now, so a frame that starts slightly late is followed
    // by a shorter sleep and the rate holds.
    m_nextFrame += frame;
}

void DriveSession::RunFrames(int count) {
    for (int i = 0; i < count && !m_engine.quitRequested(); ++i) {
        if (m_realTime)
            Pace();
        // Events are pumped before the step so that this frame sees them.
        if (Platform* p = m_engine.platform())
            p->PumpEvents(m_engine);
        m_engine.Step(kFrame);
        // Done after each frame, so popups opening on different frames of one command keep their
        // order.
        TrackPopups();
        // A quit signal ends the run at the end of this frame.
        if (QuitSignals::Received())
            m_engine.RequestQuit();
    }
}

Vec2 DriveSession::WorldToScreen(Vec2 world) const {
    const Device& d = m_engine.device();
    const float h = float(d.screenHeight());
    if (const Camera* cam = Camera::main()) {
        const Vec3 p = cam->WorldToScreenPoint(Vec3(world));
        // With a height of 960, a camera y of 900 becomes 60.
        return {p.x, h - p.y};
    }
    Viewport v;
    v.screen = {float(d.screenWidth()), h};
    return v.WorldToScreen(world);
}

Vec2 DriveSession::ScreenToWorld(Vec2 screen) const {
    const Device& d = m_engine.device();
    const float h = float(d.screenHeight());
    if (const Camera* cam = Camera::main()) {
        // The flip comes before the camera call here, undoing WorldToScreen in reverse order.
        const Vec3 p = cam->ScreenToWorldPoint(Vec3(screen.x, h - screen.y, 0));
        return {p.x, p.y};
    }
    Viewport v;
    v.screen = {float(d.screenWidth()), h};
    return v.ScreenToWorld(screen);
}

void DriveSession::PointerDown(Vec2 world) {
    // Converted when queued, so a later camera move does not shift the point.
    m_engine.input().QueuePointerDown(WorldToScreen(world));
}

void DriveSession::PointerMove(Vec2 world) {
    m_engine.input().QueuePointerMove(WorldToScreen(world));
}

void DriveSession::PointerUp() {
    m_engine.input().QueuePointerUp();
}

}  // namespace lb::drive
