#pragma once
// SupporterScreens: the supporters panel's template: heading, cards and drawn portraits.

#include "game/corelib/PrefabTemplate.h"

namespace lb::screens {

/// The supporters panel, drawn over everything; its close button destroys it.
PrefabTemplate SupporterPanelTemplate();

}  // namespace lb::screens
