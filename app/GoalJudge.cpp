/*
 * Judges a level in play by giving the game manager's counts to the goal evaluator and its answer
 * to a LevelOutcome. Board reports and successful moves go through Check, which judges at once,
 * while StepDone runs the outcome's waits and settles it when Tick says so. Both end in
 * NoteDecision, which keeps the step at which the outcome was first seen to be over.
 */
#include "app/GoalJudge.h"

#include <string>

#include "data/TileLevelDef.h"
#include "game/GameManager.h"
#include "puzzle/TileLevel.h"

using eGoalState = GoalJudge::eGoalState;

GoalJudge::GoalJudge(TileLevel& board, const TileLevelDef& level, const GameManager& counts, float noMovesCheckTime)
    : goals(level), counts_(counts),
      outcome_({.delayToFinish = level.delayToFinish, .noMovesCheckTime = noMovesCheckTime}) {
    boardListener_.ListenTo(&board);
    boardListener_.On(&BoardEvents::tileBurning, [this](Tile&, bool) { Check(); });
    boardListener_.On(&BoardEvents::tileDestroyed, [this](Tile&) { Check(); });
    boardListener_.On(&BoardEvents::movesAvailableQuery, [this](bool& available) {
        // Only ever turns the answer to false, so another listener's refusal stands.
        if (!goals.MovesAvailable()) available = false;
    });
}

void GoalJudge::SetBuilding(bool building) {
    building_ = building;
    if (!building) outcome_.Enter(LevelOutcome::ePhase::EP_OPEN);
}

eGoalState GoalJudge::Evaluate() {
    return goals.Evaluate(counts_.moveCount, counts_.tileDestroyedCount, counts_.tilesBurningCount);
}

void GoalJudge::Check() {
    // While the finishing delay runs, and after play has ended, the game judges nothing.
    if (!outcome_.Judging()) return;
    outcome_.Judge(Evaluate());
    NoteDecision();
}

void GoalJudge::StepDone(int step, float seconds, bool boardChanging) {
    // Set first because NoteDecision stamps a decision with it; a Check made before this call
    // still carries the previous step.
    step_ = step;
    outcome_.Advance(seconds);
    if (outcome_.Tick(boardChanging, goals.MovesAvailable())) outcome_.Settle(Evaluate());
    NoteDecision();
}

void GoalJudge::NoteDecision() {
    // Written once: after that Decided() holds and later calls leave the step alone.
    if (!building_ && !Decided() && outcome_.Over()) decidedAt_ = step_;
}

nlohmann::json GoalJudge::ToJson() const {
    nlohmann::json counters = nlohmann::json::array();
    for (const GoalCounter& c : goals.counters()) {
        counters.push_back({{"goal", std::string(TileLevelDef::GoalKinds().Name(c.goal.type))},
                            {"tileType", std::string(TileDef::TileKinds().Name(c.goal.tileType))},
                            {"count", c.count},
                            {"total", c.total},
                            {"done", c.isSuccess},
                            {"failed", c.IsFailed()}});
    }
    return {{"state", GoalEvaluator::StateName(outcome_.answer())},
            {"step", Decided() ? nlohmann::json(decidedAt_) : nlohmann::json()},
            {"counters", counters}};
}
