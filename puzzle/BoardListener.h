#pragma once
// A subscriber's hold on the events of the one board it serves. Everything it subscribed through On is
// unsubscribed when it listens to another board, stops, or is destroyed; a board destroyed first takes its
// events with it, and the listener then has nothing left to undo.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "puzzle/BoardEvents.h"

class TileLevel;

class BoardListener {
public:
    BoardListener() = default;
    ~BoardListener() { Stop(); }
    BoardListener(const BoardListener&) = delete;
    BoardListener& operator=(const BoardListener&) = delete;

    // Stops listening to the board so far; On subscribes to this one from now on (null: to none).
    void ListenTo(TileLevel* board);
    TileLevel* Board() const;

    // Subscribes handler to one of the board's events, e.g. On(&BoardEvents::levelBuilt, ...).
    template <typename... Args>
    void On(engine::Event<Args...> BoardEvents::*event, std::type_identity_t<std::function<void(Args...)>> handler) {
        BoardEvents* events = Events();
        if (!events) return;
        const engine::EventHandle handle = (events->*event).Subscribe(std::move(handler));
        undo_.push_back([this, event, handle] {
            if (BoardEvents* still = Events()) (still->*event).Unsubscribe(handle);
        });
    }

    void Stop();

private:
    BoardEvents* Events() const; // of the board, while it lives

    engine::Ref<TileLevel> board_;
    std::vector<std::function<void()>> undo_;
};
