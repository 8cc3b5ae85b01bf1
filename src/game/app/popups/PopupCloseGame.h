#pragma once
// PopupCloseGame: the exit popup the back key opens.

#include <functional>

#include "game/app/PopupCommon.h"

namespace lb {

/// Asks whether to quit. Closing it without quitting runs `m_callback`.
class PopupCloseGame : public PopupCommon {
public:
    /// Runs when the popup is closed without quitting (may be empty).
    std::function<void()> m_callback;

    /// Sets `m_callback`.
    void SetCloseCallback(std::function<void()> callback);
    /// Runs `m_callback` if set, then closes with the click sound.
    void OnClose();
    /// Click sound, then quits the app (`m_callback` does not run).
    void OnCloseGame();
    /// Click sound, then opens the maker's other games.
    void OnMoreGames();
};

}  // namespace lb
