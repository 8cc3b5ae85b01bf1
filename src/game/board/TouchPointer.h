#pragma once
// TouchPointer: a debugging aid that logs the cells its trigger enters.

#include "engine/core/Component.h"

namespace lb {

/// Logs the name of each object tagged "Tile" whose collider starts to overlap its own.
class TouchPointer : public Component {
public:
    void OnTriggerEnter2D(BoxCollider2D* other) override;
};

}  // namespace lb
