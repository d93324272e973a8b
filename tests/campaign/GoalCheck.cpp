/*
 * Turns a level's move budget and goal list into counters, then judges counts reported from play
 * against them. The constructor fixes the totals from the level, and each evaluation feeds in the
 * latest counts and gives completed, failed or not complete. Counters keep their state between
 * evaluations, so one object serves one run of one level, and an earlier count can decide a later
 * answer. A level runner's JSON goes through the same evaluation once its kind names are turned
 * into counts.
 */
#include "GoalCheck.h"

using eGoal = TileLevelDef::eGoal;
using eTile = TileDef::eTile;

GoalCheck::GoalCheck(const TileLevelDef& level) {
    if (level.moves > 0) {
        Counter moves;
        moves.goal.type = eGoal::EG_MOVE_COUNT;
        moves.total = level.moves;
        counters.push_back(moves);
    }
    for (const TileLevelDef::Goal& g : level.goals) {
        std::shared_ptr<const TileDef> def = level.GetTileOfTypeInLevel(g.tileType);
        const int target = static_cast<int>(g.value0);
        Counter c;
        c.goal = g;
        switch (g.type) {
            case eGoal::EG_ITEMS_BURNED:
            case eGoal::EG_ITEMS_BURNING:
                if (!def) continue; // the panel drops a goal whose kind is not in the level
                // With five of the kind in the level, a target of 3 gives a total of 3 and a
                // target of 0 gives 5.
                c.total = target != 0 ? target : level.CountTileType(g.tileType, def->cellType);
                break;
            case eGoal::EG_ITEMS_INTACT: {
                // Without the kind the goal stays, counting from none.
                const int present = def ? level.CountTileType(g.tileType, def->cellType) : 0;
                // The total is the number of losses allowed: five present with a target of 3 allow
                // 2. With none present a target of 2 gives -2, which even a count of 0 exceeds, so
                // the goal fails at the first evaluation.
                c.total = target != 0 ? present - target : 0;
                c.totalTarget = false;
                break;
            }
            default:
                continue; // a move goal in the list only draws a warning
        }
        // Sets the success flag for a kind that is never reported: an intact goal with no losses
        // starts out met.
        c.UpdateCount(0);
        counters.push_back(c);
    }
}

void GoalCheck::Counter::UpdateCount(int newCount) {
    count = newCount;
    // Cleared but never set again. With a total of 3, a burning count that goes to 4 and back to 3
    // still fails.
    if (count > total) canEverBeSuccess = false;
    isSuccess = totalTarget ? count == total : count <= total;
}

GoalCheck::eGoalState GoalCheck::Evaluate(int moveCount, const Counts& destroyed, const Counts& burning) {
    // A move budget alone gives nothing to win, so such a level never completes.
    if (counters.empty() || (counters.size() == 1 && counters[0].goal.type == eGoal::EG_MOVE_COUNT))
        return eGoalState::EGS_NOT_COMPLETE;
    bool allDone = true;
    for (Counter& c : counters) {
        // Tested before this pass's count: passing the total fails only at the next evaluation.
        if (!c.canEverBeSuccess) return eGoalState::EGS_FAILED;
        const Counts* source = nullptr;
        switch (c.goal.type) {
            case eGoal::EG_MOVE_COUNT: c.UpdateCount(moveCount); break;
            case eGoal::EG_ITEMS_BURNING: source = &burning; break;
            default: source = &destroyed; break;
        }
        if (source) {
            auto it = source->find(c.goal.tileType);
            // A kind missing from the report keeps its last count.
            if (it != source->end()) c.UpdateCount(it->second);
        }
        // The budget can fail a level but is not needed for completing it, so unused moves do not
        // hold back a win.
        if (c.goal.type == eGoal::EG_MOVE_COUNT) continue;
        if (c.goal.type == eGoal::EG_ITEMS_INTACT && !c.isSuccess) return eGoalState::EGS_FAILED;
        allDone = allDone && c.isSuccess;
    }
    return allDone ? eGoalState::EGS_COMPLETED : eGoalState::EGS_NOT_COMPLETE;
}

GoalCheck::eGoalState GoalCheck::JudgeOutcome(const nlohmann::json& outcome) {
    const int moveCount = outcome.value("moveCount", 0);
    const Counts destroyed = CountsFromJson(outcome.value("destroyed", nlohmann::json::object()));
    const Counts burning = CountsFromJson(outcome.value("burning", nlohmann::json::object()));
    Evaluate(moveCount, destroyed, burning);
    return Evaluate(moveCount, destroyed, burning);
}

GoalCheck::Counts GoalCheck::CountsFromJson(const nlohmann::json& counts) {
    Counts out;
    for (const auto& [name, n] : counts.items()) {
        // Names that are not tile kinds are skipped.
        eTile kind{};
        if (TileDef::TileKinds().Parse(name, kind)) out[kind] = n.get<int>();
    }
    return out;
}

std::string GoalCheck::StateName(eGoalState state) {
    switch (state) {
        case eGoalState::EGS_COMPLETED: return "completed";
        case eGoalState::EGS_FAILED: return "failed";
        default: return "not complete";
    }
}
