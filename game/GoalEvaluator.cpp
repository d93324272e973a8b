/*
 * Turns a level's move budget and goals into counters, then judges them in order against the
 * counts passed in. The constructor fixes that order, and MovesAvailable relies on it because it
 * looks only at the first counter. Evaluate returns at the first failure, so the counters behind
 * it keep their earlier counts. The counters carry their state from one evaluation to the next,
 * while counted_ describes the last one alone.
 */
#include "game/GoalEvaluator.h"

#include <algorithm>

#include "core/Global.h"

using eGoal = TileLevelDef::eGoal;
using eGoalState = GoalEvaluator::eGoalState;

namespace {
// Cuts off the fraction: 2.9 gives 2, and 0.5 gives 0, which the constructor treats as no number
// given.
int WholePart(float value) { return static_cast<int>(value); }

// The kind's count when it was ever counted; otherwise the counter keeps its count.
bool CountOf(const GoalEvaluator::Counts& counts, TileDef::eTile kind, int& out) {
    auto it = counts.find(kind);
    if (it == counts.end()) return false;
    out = it->second;
    return true;
}
} // namespace

const char* GoalEvaluator::StateName(eGoalState state) {
    switch (state) {
    case eGoalState::EGS_NOT_COMPLETE: return "EGS_NOT_COMPLETE";
    case eGoalState::EGS_FAILED: return "EGS_FAILED";
    case eGoalState::EGS_COMPLETED: return "EGS_COMPLETED";
    }
    return "";
}

GoalEvaluator::GoalEvaluator(const TileLevelDef& level) {
    // A budget of 0 or less makes no move counter, and MovesAvailable then answers true
    // throughout.
    if (level.moves > 0) {
        TileLevelDef::Goal moves;
        moves.type = eGoal::EG_MOVE_COUNT;
        counters_.emplace_back().Initialise(moves, level.moves, true);
    }
    for (const TileLevelDef::Goal& goal : level.goals) {
        switch (goal.type) {
        case eGoal::EG_MOVE_COUNT:
            Global::DebugLogWarning("IMPORTANT --->>> Move MOVE goal to number: " + level.assetName);
            break;
        case eGoal::EG_ITEMS_BURNED:
        case eGoal::EG_ITEMS_BURNING: {
            std::shared_ptr<const TileDef> def = level.GetTileOfTypeInLevel(goal.tileType);
            if (!def) {
                Global::DebugLogWarning(goal.type == eGoal::EG_ITEMS_BURNED ? "Invalid all items burned goal"
                                                                            : "Invalid all items burning goal");
                break;
            }
            int total = WholePart(goal.value0);
            // A goal value of 0 stands for all tiles of the kind: with 12 of them in the level the
            // total becomes 12.
            if (total == 0) total = level.CountTileType(goal.tileType, def->cellType);
            counters_.emplace_back().Initialise(goal, total, true);
            break;
        }
        case eGoal::EG_ITEMS_INTACT: {
            // Without the kind the goal stays, counting from none.
            std::shared_ptr<const TileDef> def = level.GetTileOfTypeInLevel(goal.tileType);
            int present = 0;
            if (!def) Global::DebugLogWarning("Invalid all items intact goal");
            else present = level.CountTileType(goal.tileType, def->cellType);
            const int v = WholePart(goal.value0);
            int total = 0;
            // The value is how many must survive, the total how many may be lost: 20 present and a
            // value of 15 allow 5 losses. A value of 0 allows none.
            if (v != 0) {
                total = present - v;
                if (total <= 0) Global::DebugLogWarning("Invalid target count on intact goal");
            }
            counters_.emplace_back().Initialise(goal, total, false);
            break;
        }
        }
    }
    // One flag per counter, so Evaluate can use the same index for both lists.
    counted_.assign(counters_.size(), 0);
}

eGoalState GoalEvaluator::Evaluate(int moveCount, const Counts& destroyed, const Counts& burning) {
    std::fill(counted_.begin(), counted_.end(), 0);
    if (counters_.empty()) return eGoalState::EGS_NOT_COMPLETE;
    if (counters_.size() == 1 && counters_[0].goal.type == eGoal::EG_MOVE_COUNT) {
        // A budget without goals is never won, but it must still run out.
        counters_[0].UpdateCount(moveCount);
        counted_[0] = 1;
        return eGoalState::EGS_NOT_COMPLETE;
    }
    bool allDone = true;
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        GoalCounter& c = counters_[i];
        // Tested before this pass's count: passing the total fails only at the next evaluation.
        if (c.IsFailed()) return eGoalState::EGS_FAILED;
        // The move counter takes this value as it is; the other kinds replace it or are not
        // counted.
        int count = moveCount;
        bool counted = true;
        switch (c.goal.type) {
        case eGoal::EG_ITEMS_BURNED:
        case eGoal::EG_ITEMS_INTACT: counted = CountOf(destroyed, c.goal.tileType, count); break;
        case eGoal::EG_ITEMS_BURNING: counted = CountOf(burning, c.goal.tileType, count); break;
        case eGoal::EG_MOVE_COUNT: break;
        }
        if (counted) {
            c.UpdateCount(count);
            counted_[i] = 1;
        }
        switch (c.goal.type) {
        // Moves have no say in winning: with a budget of 10, goals met on move 4 or on move 10
        // both complete the level.
        case eGoal::EG_MOVE_COUNT: break;
        case eGoal::EG_ITEMS_INTACT:
            if (!c.isSuccess) return eGoalState::EGS_FAILED;
            break;
        default: allDone = allDone && c.isSuccess; break;
        }
    }
    return allDone ? eGoalState::EGS_COMPLETED : eGoalState::EGS_NOT_COMPLETE;
}

bool GoalEvaluator::MovesAvailable() const {
    // For the move counter isSuccess means the count has reached the total: with 10 moves it turns
    // true at 10.
    return counters_.empty() || counters_[0].goal.type != eGoal::EG_MOVE_COUNT || !counters_[0].isSuccess;
}
