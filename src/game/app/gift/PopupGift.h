#pragma once
// PopupGift: the gift popup: what the gift holds, and the button that claims it.

#include "game/app/PopupCommon.h"

namespace lb {

/// Created when its container opens. Claiming adds the gift's hints to the hint store and
/// restarts the gift period (GiftTimer::Reset, which saves), then closes.
class PopupGift : public PopupCommon {
public:
    /// Hints the gift gives.
    int m_hints = 1;

    /// The claim button: click, the hints, the new period, close. A gift that is not due (or
    /// already claimed from this popup) gives nothing and only closes.
    void OnClaim();

private:
    bool m_claimed = false;
};

}  // namespace lb
