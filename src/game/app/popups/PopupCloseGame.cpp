/*
 * Handles the exit prompt's buttons; only the close path runs the callback and Close.
 */
#include "game/app/popups/PopupCloseGame.h"

#include "engine/device/Application.h"
#include "game/app/audio/FxManager.h"
#include "game/services/config/Define.h"

namespace lb {

namespace {
void PlayClick() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
}
}  // namespace

void PopupCloseGame::SetCloseCallback(std::function<void()> callback) {
    m_callback = std::move(callback);
}

void PopupCloseGame::OnClose() {
    // Calling a copy keeps the function alive even if it replaces or clears m_callback while it
    // runs.
    if (auto callback = m_callback)
        callback();
    Close();
}

void PopupCloseGame::OnCloseGame() {
    PlayClick();
    Application::Quit();
}

void PopupCloseGame::OnMoreGames() {
    PlayClick();
    Application::OpenURL(Define::Get().MOREGAME_URL);
}

}  // namespace lb
