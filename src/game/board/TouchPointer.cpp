/*
 * Checks each entering collider's object for the "Tile" tag and logs the matches, changing no game
 * state.
 */
#include "game/board/TouchPointer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"

namespace lb {

void TouchPointer::OnTriggerEnter2D(BoxCollider2D* other) {
    if (other && other->gameObject()->CompareTag("Tile"))
        Log::Info(other->gameObject()->name());
}

}  // namespace lb
