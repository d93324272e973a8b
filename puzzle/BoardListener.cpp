/*
 * Ties a set of event subscriptions to one board at a time.
 */
#include "puzzle/BoardListener.h"

#include "puzzle/TileLevel.h"

void BoardListener::ListenTo(TileLevel* board) {
    Stop();
    board_ = board;
}

TileLevel* BoardListener::Board() const { return board_.Get(); }

void BoardListener::Stop() {
    // Each undo reaches its event through Events(), so board_ must stay set until all have run.
    for (const std::function<void()>& undo : undo_) undo();
    undo_.clear();
    board_ = nullptr;
}

BoardEvents* BoardListener::Events() const {
    TileLevel* board = board_.Get();
    return board ? &board->events : nullptr;
}
