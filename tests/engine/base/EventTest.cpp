/*
 * Changes an event's list of handlers from inside its own handlers, and checks which of them still
 * run in that call and in the next.
 */
#include <gtest/gtest.h>

#include "engine/base/Event.h"

using engine::Event;
using engine::EventHandle;

TEST(Event, HandlerThatUnsubscribesItselfAndAnotherMidCall) {
    Event<int> ev;
    std::vector<std::string> calls;
    EventHandle second = 0;
    EventHandle first = 0;
    first = ev.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Unsubscribe(first);
        // Both handles are captured by reference: second is assigned only after this lambda is
        // made, but before the first Invoke reads it.
        ev.Unsubscribe(second);
    });
    second = ev.Subscribe([&](int) { calls.push_back("second"); });
    ev.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1", "third 2"}));
    EXPECT_EQ(ev.Count(), 1);
}

TEST(Event, HandlerAddedDuringACallWaitsForTheNext) {
    Event<> ev;
    int late = 0;
    // Every Invoke adds one more handler, so the second call runs one late handler and leaves
    // another waiting: 1, not 2.
    ev.Subscribe([&] { ev.Subscribe([&] { ++late; }); });
    ev.Invoke();
    EXPECT_EQ(late, 0);
    ev.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Event, ClearDuringACallStopsTheRest) {
    Event<> ev;
    int calls = 0;
    ev.Subscribe([&] {
        ++calls;
        ev.Clear();
    });
    ev.Subscribe([&] { ++calls; });
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.Count(), 0);
}
