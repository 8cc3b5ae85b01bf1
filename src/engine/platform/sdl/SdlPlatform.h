#pragma once
// SdlPlatform: window, pointer, key and lifecycle events from SDL into the engine.

#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/math/Vec.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"

namespace lb::sdl {

class SdlVideo;

/// Feeds SDL's events to the engine: the mouse and the first touch as the primary pointer
/// (in render pixels, y down), Escape and the Android back key as the back key, focus
/// changes as focus events, minimising and hiding as pause events, and the window's close as
/// a request to quit. The app's lifecycle: the background pauses, loses focus and commits the
/// stored settings, the foreground resumes and regains focus, the system's end commits and
/// quits, low memory frees the picture caches. It also reaches the desktop's clipboard.
class SdlPlatform : public Platform, public ClipboardProvider {
public:
    explicit SdlPlatform(std::shared_ptr<SdlVideo> video);

    void PumpEvents(Engine& engine) override;
    /// Pushes SDL's SDL_APP_* events for `what` onto its queue.
    bool PostLifecycle(AppLifecycle what) override;
    /// Applies one event (PumpEvents calls it for each pending event).
    void HandleEvent(Engine& engine, const SDL_Event& event);
    /// False while the window is minimised or hidden: the main loop sleeps instead of drawing.
    bool visible() const { return !m_paused; }
    /// Brings the engine's screen size up to date with the render output.
    void SyncScreenSize(Engine& engine);

    bool SetClipboardText(std::string_view text) override;
    std::string GetClipboardText() override;

private:
    void SetPaused(Engine& engine, bool paused);
    void SetFocused(Engine& engine, bool focused);
    /// Loses focus, pauses and commits the stored settings.
    void EnterBackground(Engine& engine);
    /// Lets go of a pressed pointer that will see no release.
    void ReleasePointers(Engine& engine);
    Vec2 WindowToPixels(float x, float y) const;

    std::shared_ptr<SdlVideo> m_video;
    bool m_paused = false;
    std::optional<bool> m_focused;  // none until the first focus event
    bool m_mouseDown = false;
    SDL_FingerID m_finger = 0;
    bool m_fingerDown = false;
};

}  // namespace lb::sdl
