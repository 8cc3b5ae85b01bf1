/*
 * Drains SDL's event queue and turns each event into engine calls: pointer and key input, text for
 * the focused field, pause and focus changes, redraws and quitting. Window events and app
 * lifecycle events overlap, so SetPaused and SetFocused remember the last state and pass on only
 * changes. One mouse press and one finger are tracked, so that a release is queued only for a
 * press that was taken and can be forced when focus goes.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace lb::sdl {

SdlPlatform::SdlPlatform(std::shared_ptr<SdlVideo> video) : m_video(std::move(video)) {}

void SdlPlatform::PumpEvents(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(engine, event);
}

// Queues the events SDL itself would send, so they take effect in a later PumpEvents, through the
// same path as real ones. Background and Foreground need a pair; if the first cannot be queued,
// the second is not tried.
bool SdlPlatform::PostLifecycle(AppLifecycle what) {
    auto push = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it, and
        // a negative value is an error.
        return SDL_PushEvent(&e) == 1;
    };
    switch (what) {
        case AppLifecycle::Background:
            return push(SDL_APP_WILLENTERBACKGROUND) && push(SDL_APP_DIDENTERBACKGROUND);
        case AppLifecycle::Foreground:
            return push(SDL_APP_WILLENTERFOREGROUND) && push(SDL_APP_DIDENTERFOREGROUND);
        case AppLifecycle::LowMemory:
            return push(SDL_APP_LOWMEMORY);
        case AppLifecycle::Terminating:
            return push(SDL_APP_TERMINATING);
    }
    return false;
}

// Mouse events come in window coordinates, while the engine works in output pixels: at a scale of
// 2, the point (100, 50) becomes (200, 100).
Vec2 SdlPlatform::WindowToPixels(float x, float y) const {
    const Vec2 k = m_video->PixelScale();
    return {x * k.x, y * k.y};
}

void SdlPlatform::SyncScreenSize(Engine& engine) {
    const Vec2 out = m_video->OutputSize();
    // An output with no area is ignored, and the engine keeps its last usable size.
    if (out.x < 1 || out.y < 1)
        return;
    engine.device().SetScreenSize(int(out.x), int(out.y));
    engine.input().SetScreenHeight(out.y);
}

void SdlPlatform::SetPaused(Engine& engine, bool paused) {
    if (paused == m_paused)
        return;
    m_paused = paused;
    engine.SendPause(paused);
}

void SdlPlatform::SetFocused(Engine& engine, bool focused) {
    // The window's focus and the app's lifecycle both report it: each change is sent once.
    if (!focused)
        ReleasePointers(engine);
    if (m_focused == focused)
        return;
    m_focused = focused;
    engine.SendFocus(focused);
}

// Runs for both the "will" and the "did" event. The second finds focus and pause already sent and
// only commits the settings again.
void SdlPlatform::EnterBackground(Engine& engine) {
    // Leaving counts as losing focus, and a backgrounded app may be killed without warning:
    // what the game stored so far is committed once the pause has been handled.
    SetFocused(engine, false);
    SetPaused(engine, true);
    engine.CommitStoredSettings();
}

void SdlPlatform::ReleasePointers(Engine& engine) {
    // A press that may see no release (the system took the touch, or the button went up over
    // another window) is let go where it is.
    if (m_mouseDown || m_fingerDown)
        engine.input().QueuePointerUp();
    m_mouseDown = m_fingerDown = false;
}

namespace {
/// The text entry that has the keyboard focus, if any.
InputField* FocusedField() {
    EventSystem* events = EventSystem::current();
    return events ? events->focusedField() : nullptr;
}
}  // namespace

void SdlPlatform::HandleEvent(Engine& engine, const SDL_Event& e) {
    InputSystem& input = engine.input();
    switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            EnterBackground(engine);
            break;
        // The pause ends before the focus returns, the reverse of the order in EnterBackground.
        case SDL_APP_DIDENTERFOREGROUND:
            // Back from the background counts as regaining focus (the time away is measured).
            SetPaused(engine, false);
            SetFocused(engine, true);
            break;
        case SDL_APP_TERMINATING:
            // The system ends the app: what is pending is kept now, and the loop quits.
            ReleasePointers(engine);
            engine.CommitStoredSettings();
            engine.RequestQuit();
            break;
        case SDL_APP_LOWMEMORY:
            engine.ReleaseCaches();
            break;
        // Either reset can cost the renderer its texture contents, so the video side is told that
        // they are lost.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            m_video->MarkTexturesLost();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocused(engine, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocused(engine, false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(engine, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(engine, false);
                    break;
                // One resize may arrive as both events; handling it twice just sets the same size
                // again.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    SyncScreenSize(engine);
                    m_video->RequestRedraw();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    m_video->RequestRedraw();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    engine.RequestQuit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                break;
            m_mouseDown = true;
            input.QueuePointerDown(WindowToPixels(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // The last test drops a release whose press was never taken or was already let go by
            // ReleasePointers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !m_mouseDown)
                break;
            m_mouseDown = false;
            // The move comes first so that the release happens where the button went up, not at
            // the last reported motion.
            input.QueuePointerMove(WindowToPixels(float(e.button.x), float(e.button.y)));
            input.QueuePointerUp();
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            input.QueuePointerMove(WindowToPixels(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            if (m_fingerDown)
                break;  // only the first finger is the primary pointer
            m_fingerDown = true;
            m_finger = e.tfinger.fingerId;
            {
                // Finger positions are fractions of the window from 0 to 1, so they are scaled by
                // the output size and not by WindowToPixels: 0.5 across 1080 pixels is 540.
                const Vec2 out = m_video->OutputSize();
                input.QueuePointerDown({e.tfinger.x * out.x, e.tfinger.y * out.y});
            }
            break;
        case SDL_FINGERMOTION:
            // Other fingers are ignored until the first one lifts, even if they stay down longer.
            if (m_fingerDown && e.tfinger.fingerId == m_finger) {
                const Vec2 out = m_video->OutputSize();
                input.QueuePointerMove({e.tfinger.x * out.x, e.tfinger.y * out.y});
            }
            break;
        case SDL_FINGERUP:
            if (m_fingerDown && e.tfinger.fingerId == m_finger) {
                const Vec2 out = m_video->OutputSize();
                m_fingerDown = false;
                input.QueuePointerMove({e.tfinger.x * out.x, e.tfinger.y * out.y});
                input.QueuePointerUp();
            }
            break;
        case SDL_KEYDOWN:
            // A focused field takes every key, so Escape leaves the field and does not also count
            // as the back key. Backspace acts on key repeats as well, so holding it keeps
            // deleting.
            if (InputField* field = FocusedField()) {
                // Typing goes to the focused text entry.
                if (e.key.keysym.sym == SDLK_BACKSPACE)
                    field->Backspace();
                else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    field->Submit();
                else if (!e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE)
                    field->DeactivateInputField();
                break;
            }
            // Repeats are skipped so that holding the key goes back only once.
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                input.QueueBackKey();
            break;
        case SDL_TEXTINPUT:
            if (InputField* field = FocusedField())
                field->InsertText(e.text.text);
            break;
        default:
            break;
    }
}

bool SdlPlatform::SetClipboardText(std::string_view text) {
    // A string_view need not end in a zero byte, which SDL requires, hence the copy.
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

std::string SdlPlatform::GetClipboardText() {
    if (!SDL_HasClipboardText())
        return "";
    // SDL hands over a buffer that the caller must release with SDL_free; it is copied first, and
    // a null result becomes an empty string.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace lb::sdl
