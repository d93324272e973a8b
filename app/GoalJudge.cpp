#include "app/GoalJudge.h"

#include <string>

#include "data/TileLevelDef.h"
#include "game/GameManager.h"
#include "puzzle/TileLevel.h"

using eGoalState = GoalJudge::eGoalState;

GoalJudge::GoalJudge(TileLevel& board, const TileLevelDef& level, const GameManager& counts, float fixedStep)
    : goals(level), counts_(counts), fixedStep_(fixedStep), delayToFinish_(level.delayToFinish) {
    boardListener_.ListenTo(&board);
    boardListener_.On(&BoardEvents::tileBurning, [this](Tile&, bool) { Check(); });
    boardListener_.On(&BoardEvents::tileDestroyed, [this](Tile&) { Check(); });
    boardListener_.On(&BoardEvents::movesAvailableQuery, [this](bool& available) {
        if (!goals.MovesAvailable()) available = false;
    });
}

void GoalJudge::Check() {
    // While the finishing delay runs, and after play has ended, the game judges nothing.
    if (Decided() || winningSince_ >= 0) return;
    answer_ = goals.Evaluate(counts_.moveCount, counts_.tileDestroyedCount, counts_.tilesBurningCount);
    if (building_) return;
    if (answer_ == eGoalState::EGS_COMPLETED) winningSince_ = step_;
    else if (answer_ == eGoalState::EGS_FAILED) decidedAt_ = step_;
}

void GoalJudge::StepDone(int step) {
    step_ = step;
    if (winningSince_ < 0 || static_cast<float>(step_ - winningSince_) * fixedStep_ < delayToFinish_) return;
    answer_ = goals.Evaluate(counts_.moveCount, counts_.tileDestroyedCount, counts_.tilesBurningCount);
    winningSince_ = -1;
    // Goals that no longer hold send play on.
    if (answer_ == eGoalState::EGS_COMPLETED) decidedAt_ = step_;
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
    return {{"state", GoalEvaluator::StateName(answer_)},
            {"step", Decided() ? nlohmann::json(decidedAt_) : nlohmann::json()},
            {"counters", counters}};
}
