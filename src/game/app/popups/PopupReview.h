#pragma once
// PopupReview: the request to review the game in the store.

#include <functional>

#include "game/app/PopupCommon.h"

namespace lb {

/// Asks for a review; either answer runs `m_callback` (the game-over popup follows).
class PopupReview : public PopupCommon {
public:
    /// Runs when the popup closes, either way (may be empty).
    std::function<void()> m_callback;

    /// Click sound; stores the remote review id under "IsReivew", opens the store page, runs
    /// `m_callback` and closes.
    void GoReview();
    /// Runs `m_callback`, then closes with the click sound.
    void ClosePop();
};

/// Stores the current remote review id under "IsReivew" (saved at once) and opens the store's
/// review page; shared by the review and game-over popups.
void OpenStoreReview();

}  // namespace lb
