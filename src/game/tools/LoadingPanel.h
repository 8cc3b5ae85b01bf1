#pragma once
// LoadingPanel: marks the editor's panel shown while an upload is under way.

#include "engine/core/Component.h"

namespace lb {

/// A marker without behaviour of its own.
class LoadingPanel : public Component {};

}  // namespace lb
