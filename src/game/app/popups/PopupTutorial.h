#pragma once
// PopupTutorial: the how-to-play popup shown at the first game start.

#include "game/app/PopupCommon.h"

namespace lb {

/// The tutorial; the common popup behaviour only (registration, open sound, Close).
class PopupTutorial : public PopupCommon {};

}  // namespace lb
