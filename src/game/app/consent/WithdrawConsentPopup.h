#pragma once
// WithdrawConsentPopup: the confirmation before the EU consent is withdrawn.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class Button;

/// Holds the confirming button; the opener gives it its one action.
class WithdrawConsentPopup : public Component {
public:
    /// The confirming button (scene).
    Ref<Button> m_buttonYES;

    /// Makes `m_buttonYES` run `yes` and nothing else.
    void SetButtons(std::function<void()> yes);
};

}  // namespace lb
