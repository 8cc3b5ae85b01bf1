#pragma once
// BoardEvents: what the board tells the layers above it. The board includes nothing of the
// app; the app subscribes and decides what each event means on screen and in the speakers.

#include "game/board/Game.h"
#include "sdk/core/Notifier.h"

namespace lb {

/// The board controller's notifications, each emitted on the main thread at the moment it
/// happens. Subscriptions end when their Subscription is destroyed.
struct BoardEvents {
    /// A touch on the board began, or a game is starting: the pause panel must close.
    Notifier<> pauseMustClose;
    /// A slot's piece was lifted into the drag holder.
    Notifier<> pieceLifted;
    /// A dropped piece did not fit and flies back to its slot.
    Notifier<> pieceReturned;
    /// A piece was fixed on the board, completing `lines` rows and columns.
    Notifier<int> piecePlaced;
    /// No piece in the slots fits any more: the game is over.
    Notifier<> gameOver;
    /// A new game begins after a game over (the restart control).
    Notifier<> restarted;
    /// Points were added to the score (it raised the best score when `newBest`).
    Notifier<ScoreStep> scoreChanged;
    /// The puzzle stage on the board is won: its last layout block was cleared.
    Notifier<> stageWon;
    /// The puzzle stage on the board is lost: no piece fits (after the board has greyed).
    Notifier<> stageLost;
};

}  // namespace lb
