// Window events into the engine: pointer, touch, back key, focus, pause and quit, the app's
// lifecycle; the clipboard, the url opener's refusals and capture without a renderer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderBackend.h"
#include "render/RenderFixture.h"

namespace lb {
namespace {

/// Records the focus and pause events it receives.
class EventRecorder : public Component {
public:
    // The journal is borrowed, not owned. It belongs to the fixture, whose TearDown resets the
    // engine while the vector still exists, so the pointer must not be handed to anything that
    // outlives the fixture.
    explicit EventRecorder(std::vector<std::string>* journal) : m_journal(journal) {}
    void OnApplicationFocus(bool f) override { m_journal->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { m_journal->push_back(p ? "pause" : "resume"); }

private:
    std::vector<std::string>* m_journal;
};

// Events are built by the static helpers, handed to the platform and then observed through Input,
// the engine's flags or the journal. Pointer and key state is read after an engine step, while
// journal entries, visibility and the quit request are checked straight after the event.
class PlatformTest : public test::RenderTest {
protected:
    // The video is opened first because the platform is built on it. Its default size of 540 by
    // 960 is where the pixel numbers expected in the tests come from.
    void SetUp() override {
        OpenVideo();
        m_platform = std::make_unique<sdl::SdlPlatform>(m_video);
        GameObject::Create("recorder")->AddComponent<EventRecorder>(&m_journal);
    }
    // Passes the event straight to the handler without SDL's queue, so nothing SDL itself has
    // queued can slip in between. Tests that need the queue call PumpEvents instead.
    void Send(const SDL_Event& e) { m_platform->HandleEvent(*m_engine, e); }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // SDL_Event is a union, so the position and the device id have to go into the member that
    // matches the type: motion for moves, button for presses and releases. A `which` of
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT,
            e.button.which = which;
        }
        return e;
    }
    static SDL_Event Lifecycle(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    // SDL gives finger positions as fractions of the window with y down. On the 540 by 960 window,
    // (0.5, 0.25) is pixel (270, 240) from the top, which the game sees as (270, 720).
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }

    std::unique_ptr<sdl::SdlPlatform> m_platform;
    std::vector<std::string> m_journal;
};

TEST_F(PlatformTest, MouseIsThePrimaryPointerInYUpPixels) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The event's y counts from the top of the window and the game's from the bottom, so 200
    // becomes 760.
    EXPECT_EQ(Input::mousePosition(), (Vec3{100, 960 - 200, 0}));
    Send(Mouse(SDL_MOUSEMOTION, 150, 250));
    Send(Mouse(SDL_MOUSEBUTTONUP, 150, 250));
    m_engine->Step(1.0f / 60);
    m_engine->Step(1.0f / 60);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{150, 960 - 250, 0}));
    // Mouse copies of touches are left to the finger events.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    m_engine->Step(1.0f / 60);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

/// What the game sees of the pointer after a frame.
struct Seen {
    bool held;
    float x, y;  // render pixels, y up
    bool operator==(const Seen&) const = default;
};

// Lets gtest print a readable state when a comparison fails. It has to stay in the namespace of
// Seen to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << (s.held ? "held" : "up") << " at (" << s.x << ", " << s.y << ")";
}

// All the cases run one after the other on the same engine and platform, so a pointer left pressed
// by one would spoil the next. That is why each case is followed by a check that nothing is held.
TEST_F(PlatformTest, TheFirstFingerDrivesTheDragAndNothingStaysPressed) {
    // Each step: the events sent, then what one frame shows the game.
    struct Step {
        std::vector<SDL_Event> events;
        Seen seen;
    };
    const SDL_Event focusLost = Window(SDL_WINDOWEVENT_FOCUS_LOST);
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"down, motion, up",
         {{{Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)}, {true, 270, 960 - 240}},
          {{Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f)}, {true, 135, 960 - 480}},
          {{Finger(SDL_FINGERUP, 7, 0.75f, 0.5f)}, {false, 405, 960 - 480}}}},
        {"a second finger during the drag",
         {{{Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)}, {true, 270, 480}},
          {{Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f)},
           {true, 270, 480}},
          {{Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f)}, {true, 135, 480}},
          {{Finger(SDL_FINGERUP, 8, 0.1f, 0.1f)}, {true, 135, 480}},
          {{Finger(SDL_FINGERMOTION, 7, 0.25f, 0.25f)}, {true, 135, 720}},
          {{Finger(SDL_FINGERUP, 7, 0.25f, 0.25f)}, {false, 135, 720}},
          // The second finger's late events start nothing.
          {{Finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f), Finger(SDL_FINGERUP, 8, 0.5f, 0.5f)},
           {false, 135, 720}}}},
        {"the window loses focus during the drag",
         {{{Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)}, {true, 270, 480}},
          {{Finger(SDL_FINGERMOTION, 3, 0.25f, 0.5f), focusLost}, {false, 135, 480}},
          // The system's late release of that touch is not a second one.
          {{Finger(SDL_FINGERUP, 3, 0.9f, 0.9f)}, {false, 135, 480}},
          {{Window(SDL_WINDOWEVENT_FOCUS_GAINED), Finger(SDL_FINGERDOWN, 4, 0.5f, 0.75f)},
           {true, 270, 240}},
          {{Finger(SDL_FINGERUP, 4, 0.5f, 0.75f)}, {false, 270, 240}}}},
        {"the mouse copies of touches are skipped",
         {{{Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
            Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)},
           {true, 270, 480}},
          {{Mouse(SDL_MOUSEMOTION, 20, 20, SDL_TOUCH_MOUSEID)}, {true, 270, 480}},
          {{Finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
            Mouse(SDL_MOUSEBUTTONUP, 20, 20, SDL_TOUCH_MOUSEID)},
           {false, 270, 480}}}},
    };
    for (const auto& [name, steps] : cases) {
        for (size_t i = 0; i < steps.size(); ++i) {
            // A step's events all arrive before its single frame, so the frame shows their
            // combined effect. In the focus case the motion still moves the pointer to x 135
            // although the focus loss in the same step releases it.
            for (const SDL_Event& e : steps[i].events)
                Send(e);
            m_engine->Step(1.0f / 60);
            const Vec3 p = Input::mousePosition();
            // The floats are compared exactly. This works because the positions that count use
            // fractions such as 0.25 and 0.75, which binary floats hold exactly; 0.1 and 0.9 occur
            // just in events that must leave the pointer alone.
            EXPECT_EQ((Seen{Input::GetMouseButton(0), p.x, p.y}), steps[i].seen)
                << name << ", step " << i;
        }
        // One more frame with no events, so a press that comes back late would show here too.
        m_engine->Step(1.0f / 60);
        EXPECT_FALSE(Input::GetMouseButton(0)) << name << ": left pressed";
    }
}

TEST_F(PlatformTest, TouchesOnAResizedWindowMapToItsNewSize) {
    SDL_SetWindowSize(m_video->window(), 720, 1280);
    // The resize is reported through SDL's own queue, so it has to be pumped; Send would not
    // deliver it. The asserts after it stop the test early, since the positions below depend on
    // the new size.
    m_platform->PumpEvents(*m_engine);  // the size change
    ASSERT_EQ(m_engine->device().screenWidth(), 720);
    ASSERT_EQ(m_engine->device().screenHeight(), 1280);
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // A quarter of 1280 is 320 from the top, hence 960 from the bottom.
    EXPECT_EQ(Input::mousePosition(), (Vec3{360, 1280 - 320, 0}));
    Send(Finger(SDL_FINGERUP, 1, 1.0f, 1.0f));
    m_engine->Step(1.0f / 60);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The far corner maps to the full width, 720, and not to the last column, 719. The position of
    // the release itself is taken over, as the finger never moved there before.
    EXPECT_EQ(Input::mousePosition(), (Vec3{720, 0, 0}));
}

TEST_F(PlatformTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Send(e);
        m_engine->Step(1.0f / 60);
        EXPECT_TRUE(Input::GetBackKeyDown()) << "key " << key;
        // Runs the first key's press out of the way, so that the check for the second key can't be
        // met by the first.
        m_engine->StepFrames(2);
    }
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_ESCAPE;
    // SDL marks the events of a key held down with a non-zero repeat. They are not new presses, so
    // holding the key must not go back several times.
    repeat.key.repeat = 1;
    Send(repeat);
    m_engine->Step(1.0f / 60);
    EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(PlatformTest, FocusMinimiseAndCloseReachTheEngine) {
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(m_platform->visible());
    Send(Window(SDL_WINDOWEVENT_HIDDEN));  // already paused: no second event
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(m_platform->visible());
    // Five window events give four entries: focus loss and gain make the outer pair, minimising
    // and restoring the inner one, and the hidden event adds nothing.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // Checked before the quit event as well, so the request seen afterwards can come from SDL_QUIT
    // alone.
    EXPECT_FALSE(m_engine->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(m_engine->quitRequested());
}

TEST_F(PlatformTest, ScreenSizeFollowsTheRenderOutput) {
    // A deliberately wrong size. The event sent next carries zeros for its dimensions, so the
    // right answer can be had just by asking the video for its real output size.
    m_engine->device().SetScreenSize(1, 1);
    Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(m_engine->device().screenWidth(), 540);
    EXPECT_EQ(m_engine->device().screenHeight(), 960);
}

/// A render backend that only answers how much its caches held.
class CachedBytes : public RenderBackend {
public:
    void Render(Engine&) override {}
    // Hands out the amount once and leaves zero behind, as a cache that has been emptied would.
    size_t ReleaseCaches() override { return std::exchange(m_held, 0); }

private:
    size_t m_held = 123456;
};

TEST_F(PlatformTest, TheBackgroundPausesLosesFocusAndCommitsTheStoredSettings) {
    m_engine->prefs().SetInt("GameCenterFail", 1);  // written without a save
    Send(Lifecycle(SDL_APP_WILLENTERBACKGROUND));
    Send(Lifecycle(SDL_APP_DIDENTERBACKGROUND));
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // the window says so too
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(m_platform->visible());
    EXPECT_EQ(m_engine->prefs().pendingCount(), 0u);
    // A second store opened on the same file sees what was written to disk, where asking the
    // engine's own store would merely show its memory.
    EXPECT_EQ(PrefsStore(m_engine->prefs().file()).GetInt("GameCenterFail"), 1);
    Send(Lifecycle(SDL_APP_WILLENTERFOREGROUND));
    Send(Lifecycle(SDL_APP_DIDENTERFOREGROUND));
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(m_platform->visible());
    // One event for each change, however many of SDL's events report it.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(m_engine->quitRequested());
}

TEST_F(PlatformTest, TheSystemsEndCommitsAndQuitsAndLowMemoryFreesTheCaches) {
    m_engine->SetRenderBackend(std::make_unique<CachedBytes>());
    Send(Lifecycle(SDL_APP_LOWMEMORY));
    EXPECT_TRUE(m_engine->log().Contains("Low memory: released 123456 bytes of picture caches"));
    m_engine->SetRenderBackend(nullptr);

    Send(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
    m_engine->Step(1.0f / 60);
    // No save is asked for, so the value can reach the file just through the handling of the
    // termination event, before another frame runs.
    m_engine->prefs().SetString("Name", "kept");
    Send(Lifecycle(SDL_APP_TERMINATING));
    EXPECT_TRUE(m_engine->quitRequested());
    EXPECT_EQ(PrefsStore(m_engine->prefs().file()).GetString("Name"), "kept");
    m_engine->Step(1.0f / 60);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the touch in progress is let go";
}

TEST_F(PlatformTest, PostedLifecycleEventsArriveAsSdlsOwn) {
    m_engine->prefs().SetInt("Posted", 2);
    // Empties the queue of whatever opening the window left there. Otherwise PumpEvents would
    // deliver those events too, and they could add entries to the journal.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Unlike Send, this goes through SDL's queue: the post merely queues the event, and the pump
    // that follows makes it take effect. Posting is asserted because a failed post would leave the
    // pump nothing to deliver.
    ASSERT_TRUE(m_platform->PostLifecycle(AppLifecycle::Background));
    m_platform->PumpEvents(*m_engine);
    EXPECT_EQ(m_engine->prefs().pendingCount(), 0u);
    ASSERT_TRUE(m_platform->PostLifecycle(AppLifecycle::Foreground));
    m_platform->PumpEvents(*m_engine);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    ASSERT_TRUE(m_platform->PostLifecycle(AppLifecycle::Terminating));
    m_platform->PumpEvents(*m_engine);
    EXPECT_TRUE(m_engine->quitRequested());
}

class ServicesTest : public test::EngineTest {};

TEST_F(ServicesTest, ClipboardAndCaptureWithoutABackendAnswerFalseWithALogLine) {
    EXPECT_FALSE(Clipboard::SetText("hi"));
    EXPECT_TRUE(m_engine->log().Contains("No clipboard"));
    EXPECT_FALSE(ScreenCapture::CaptureToPng(m_dir.path() / "shot.png"));
    EXPECT_TRUE(m_engine->log().Contains("Screen capture is not available"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "shot.png"));

    // With a platform in place the same calls succeed. The text mixes ASCII and Korean to show
    // that multi-byte UTF-8 comes back unchanged.
    m_engine->SetPlatform(std::make_unique<NullPlatform>());
    EXPECT_TRUE(Clipboard::SetText("copied 한글"));
    EXPECT_EQ(Clipboard::GetText(), "copied 한글");
}

TEST_F(ServicesTest, OnlyWebMailAndStoreAddressesAreOpened) {
    for (const char* url :
         {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "smb://host/share"}) {
        // Clears the log for every address, so each must produce its own refusal line and can't
        // pass on the one before.
        m_engine->log().ClearEntries();
        EXPECT_FALSE(sdl::OpenUrlInBrowser(url)) << url;
        EXPECT_TRUE(m_engine->log().Contains("Refused")) << url;
    }
}

}  // namespace
}  // namespace lb
