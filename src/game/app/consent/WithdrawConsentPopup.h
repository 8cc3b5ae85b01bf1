#pragma once
// WithdrawConsentPopup: the confirmation before the EU consent is withdrawn.

#include <functional>

#include "engine/core/Ref.h"
#include "game/app/BackManager.h"

namespace lb {

class Button;

/// Holds the confirming button; the opener gives it its one action. The back key invokes
/// `m_button`, the cancelling button.
class WithdrawConsentPopup : public BackManager {
public:
    /// The confirming button (scene).
    Ref<Button> m_buttonYES;

    /// Makes `m_buttonYES` run `yes` and nothing else.
    void SetButtons(std::function<void()> yes);
};

}  // namespace lb
