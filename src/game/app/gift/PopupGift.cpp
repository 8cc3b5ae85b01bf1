/*
 * Pays a due gift at most once, since the claimed flag goes up before the hints and timer are
 * touched.
 */
#include "game/app/gift/PopupGift.h"

#include "game/app/gift/GiftTimer.h"
#include "game/board/Hint.h"

namespace lb {

void PopupGift::OnClaim() {
    GiftTimer* timer = GiftTimer::Instance();
    if (!m_claimed && timer && timer->m_isAvailable) {
        m_claimed = true;
        if (Hint* hint = Hint::Instance())
            hint->IncreaseHintCount(m_hints);
        timer->Reset();
    }
    Close();
}

}  // namespace lb
