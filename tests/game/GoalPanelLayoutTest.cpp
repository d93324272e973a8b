// The shipped goal panel in a level: each counter's pieces (icon, count, done and failed marks) stay inside
// the counter's own box, so none sticks out over the band around it.
#include <gtest/gtest.h>

#include <vector>

#include "game/ProgressIndicator.h"
#include "tests/support/PlayerScreens.h"

namespace {

class GoalPanelLayout : public gametest::PlayerScreens {};

// Every active descendant of the counter, as laid out, in screen pixels.
void ExpectInside(const engine::Transform& counter, const engine::Rect& box, const engine::Transform& part) {
    constexpr float kSlack = 0.5f; // pixels lost to rounding
    for (const engine::Transform* child : part.children()) {
        if (!child->gameObject()->activeSelf()) continue;
        const engine::Rect r = engine::UIRect::WorldBox(*child);
        EXPECT_TRUE(r.XMin() >= box.XMin() - kSlack && r.YMin() >= box.YMin() - kSlack &&
                    r.XMax() <= box.XMax() + kSlack && r.YMax() <= box.YMax() + kSlack)
            << counter.gameObject()->name() << "/" << child->gameObject()->name() << " reaches x " << r.XMin() << ".."
            << r.XMax() << ", y " << r.YMin() << ".." << r.YMax() << " out of x " << box.XMin() << ".." << box.XMax()
            << ", y " << box.YMin() << ".." << box.YMax();
        ExpectInside(counter, box, *child);
    }
}

TEST_F(GoalPanelLayout, EveryPieceOfACounterStaysInsideIt) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PlayFirstLevel()) << GameManager::StateName(gm->state);
    ASSERT_TRUE(Finish(eState::ES_GAME_SUCCESS));
    std::vector<ProgressIndicator*> counters;
    Find("GameFlow")->GetComponentsInChildren(counters);
    ASSERT_FALSE(counters.empty());
    for (ProgressIndicator* counter : counters) {
        const engine::Transform& t = *counter->transform();
        ExpectInside(t, engine::UIRect::WorldBox(t), t);
    }
}

} // namespace
