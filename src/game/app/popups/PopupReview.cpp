/*
 * Handles both answers to the review request, each of which continues through the callback before
 * closing.
 */
#include "game/app/popups/PopupReview.h"

#include "engine/device/Application.h"
#include "engine/prefs/Prefs.h"
#include "game/app/audio/FxManager.h"
#include "game/data/StoredKeys.h"
#include "game/services/config/ConfigManager.h"
#include "game/services/config/Define.h"

namespace lb {

void OpenStoreReview() {
    ConfigManager* config = ConfigManager::Instance();
    // The id is saved before the store opens, as the player may not return to the app; without a
    // config the id is 1.
    Prefs::SetInt(StoredKeys::IsReivew, config ? config->REVIEW_POPUP_ID : 1);
    Prefs::Save();
    Application::OpenURL(Define::Get().ReviewUrl);
}

void PopupReview::GoReview() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
    OpenStoreReview();
    if (auto callback = m_callback)
        callback();
    Close();
}

void PopupReview::ClosePop() {
    if (auto callback = m_callback)
        callback();
    Close();
}

}  // namespace lb
