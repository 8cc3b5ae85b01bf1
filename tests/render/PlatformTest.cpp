// Window events into the engine: pointer, touch, back key, focus, pause and quit; the
// clipboard, the url opener's refusals and capture without a renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "render/RenderFixture.h"

namespace lb {
namespace {

/// Records the focus and pause events it receives.
class EventRecorder : public Component {
public:
    // The journal is borrowed. It lives in the fixture, whose TearDown resets the engine while the
    // fixture's members still exist, so events sent during shutdown still have a vector to write
    // to.
    explicit EventRecorder(std::vector<std::string>* journal) : m_journal(journal) {}
    void OnApplicationFocus(bool f) override { m_journal->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { m_journal->push_back(p ? "pause" : "resume"); }

private:
    std::vector<std::string>* m_journal;
};

// Hands made-up SDL events straight to the platform's HandleEvent, without SDL's event queue.
// Input is read only after a Step, while focus, pause and quit are checked with no Step at all.
class PlatformTest : public test::RenderTest {
protected:
    void SetUp() override {
        OpenVideo();
        m_platform = std::make_unique<sdl::SdlPlatform>(m_video);
        GameObject::Create("recorder")->AddComponent<EventRecorder>(&m_journal);
    }
    void Send(const SDL_Event& e) { m_platform->HandleEvent(*m_engine, e); }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // SDL_Event is a union, so motion and button events must each fill their own member. `which`
    // names the source device: 0 stands for an ordinary mouse here, and SDL_TOUCH_MOUSEID marks
    // the mouse events SDL makes up from touches, which would count a tap twice if they were
    // taken.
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
    // Finger positions are fractions of the window from 0 to 1, not pixels as for the mouse.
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
    // SDL counts y downwards from the top and Input counts it upwards, so y 200 in a window 960
    // high is expected as 760.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{100, 960 - 200, 0}));
    // The move and the release arrive in the same frame; the position must still reach the last
    // point, y 960 - 250 = 710.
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

TEST_F(PlatformTest, TheFirstFingerIsThePrimaryPointer) {
    // On the 540 by 960 window 0.5 across is pixel 270, and 0.25 down is pixel 240, which is 720
    // counted from the bottom.
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is ignored
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{270, 960 - 240, 0}));
    // Lifting finger 8 must not release the pointer, which belongs to finger 7 until that one goes
    // up.
    Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    m_engine->Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    m_engine->Step(1.0f / 60);
    m_engine->Step(1.0f / 60);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(PlatformTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Send(e);
        m_engine->Step(1.0f / 60);
        EXPECT_TRUE(Input::GetBackKeyDown()) << "key " << key;
        // These frames let the key press lapse; otherwise the second key could pass on what the
        // first one left behind.
        m_engine->StepFrames(2);
    }
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_ESCAPE;
    // A nonzero repeat marks the key-down events SDL sends while a key is held, and they must not
    // count as new presses.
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
    EXPECT_EQ(m_journal, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(m_engine->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(m_engine->quitRequested());
}

TEST_F(PlatformTest, ScreenSizeFollowsTheRenderOutput) {
    // A wrong size is set first, and the event below carries no size of its own, so 540 by 960 can
    // only come from asking the video output.
    m_engine->device().SetScreenSize(1, 1);
    Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(m_engine->device().screenWidth(), 540);
    EXPECT_EQ(m_engine->device().screenHeight(), 960);
}

// Uses the plain engine fixture, without video, so that the services are first tried with nothing
// behind them.
class ServicesTest : public test::EngineTest {};

TEST_F(ServicesTest, ClipboardAndCaptureWithoutABackendAnswerFalseWithALogLine) {
    EXPECT_FALSE(Clipboard::SetText("hi"));
    EXPECT_TRUE(m_engine->log().Contains("No clipboard"));
    EXPECT_FALSE(ScreenCapture::CaptureToPng(m_dir.path() / "shot.png"));
    EXPECT_TRUE(m_engine->log().Contains("Screen capture is not available"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "shot.png"));

    m_engine->SetPlatform(std::make_unique<NullPlatform>());
    EXPECT_TRUE(Clipboard::SetText("copied 한글"));
    EXPECT_EQ(Clipboard::GetText(), "copied 한글");
}

TEST_F(ServicesTest, OnlyWebMailAndStoreAddressesAreOpened) {
    for (const char* url :
         {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "smb://host/share"}) {
        // Cleared for each address, so every refusal has to write its own log line and cannot pass
        // on an earlier one.
        m_engine->log().ClearEntries();
        EXPECT_FALSE(sdl::OpenUrlInBrowser(url)) << url;
        EXPECT_TRUE(m_engine->log().Contains("Refused")) << url;
    }
}

}  // namespace
}  // namespace lb
