#pragma once
// ConsentLayouts: the two consent popups, created afresh at each opening.

#include "game/corelib/PrefabTemplate.h"

namespace lb::screens {

/// The terms agreement in Korean: two agreement toggles and the two documents' links.
PrefabTemplate StipulationTermsPopup();
/// Consent to data use in plain English: one toggle with its marker and text, the privacy
/// policy link and an OK button that responds once the toggle is on.
PrefabTemplate StipulationEUPopup();

}  // namespace lb::screens
