#pragma once
// Decides whether a level is won, lost or still open: one counter for the move budget, then one per goal in the
// level's order, judged against the game's per-kind counts. The one place this rule lives: the goal panel shows
// what it answers, the level runner prints it and the campaign's tests ask it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "data/TileDef.h"
#include "data/TileLevelDef.h"
#include "game/GoalCounter.h"

class GoalEvaluator {
public:
    enum class eGoalState : int32_t {
        EGS_NOT_COMPLETE = 0,
        EGS_FAILED = 1,
        EGS_COMPLETED = 2,
    };
    static const char* StateName(eGoalState state);

    using Counts = std::map<TileDef::eTile, int>;

    GoalEvaluator() = default;
    // The counters of the level, as the panel builds them; a goal that cannot be judged is warned about.
    explicit GoalEvaluator(const TileLevelDef& level);

    // One evaluation, as after a move or a burning or destroyed report. A counter that passed its total fails
    // the level only at the next evaluation; a broken intact goal fails it in the same one.
    eGoalState Evaluate(int moveCount, const Counts& destroyed, const Counts& burning);
    // The level has no budget or its budget is not used up (as of the last evaluation).
    bool MovesAvailable() const;

    // In evaluation order; the move counter first when the level has a budget.
    const std::vector<GoalCounter>& counters() const { return counters_; }
    // Whether the last evaluation gave that counter a count (it stops at the first failure, and a kind never
    // counted leaves its counter as it was).
    bool WasCounted(std::size_t index) const { return index < counted_.size() && counted_[index]; }

private:
    std::vector<GoalCounter> counters_;
    std::vector<char> counted_;
};
