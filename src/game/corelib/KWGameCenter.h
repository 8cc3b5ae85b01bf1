#pragma once
// KWGameCenter: the in-house library's game-services singleton, kept for its place in the
// library; this game gives it no fields or operations.

#include <string_view>

#include "game/corelib/KWSingleton.h"

namespace lb {

/// A single-instance component with nothing of its own.
class KWGameCenter : public KWSingleton<KWGameCenter> {
public:
    static constexpr std::string_view TypeName() { return "KWGameCenter"; }
};

}  // namespace lb
