#pragma once
// The level runner's referee: asks the goal evaluator at the moments the game's flow does while a level is
// played (after every move that succeeded and every burning or destroyed report) and follows the level's
// outcome as the game does, on the game's clock. Reports while the level is being built are evaluated but
// decide nothing: play opens once the level stands, as the game enters play after its build.
#include <nlohmann/json.hpp>

#include "game/GoalEvaluator.h"
#include "game/LevelOutcome.h"
#include "puzzle/BoardListener.h"

class GameManager;
class TileLevel;
class TileLevelDef;

class GoalJudge {
public:
    using eGoalState = GoalEvaluator::eGoalState;

    // Listens to the board's reports after the game manager, so each report is judged on updated counts.
    GoalJudge(TileLevel& board, const TileLevelDef& level, const GameManager& counts, float noMovesCheckTime);
    GoalJudge(const GoalJudge&) = delete;
    GoalJudge& operator=(const GoalJudge&) = delete;

    // Building ends: play opens, whatever the build's reports said.
    void SetBuilding(bool building);
    // After a move that succeeded.
    void MoveMade() { Check(); }
    // After each fixed step (one frame of the runner, `seconds` long): the waits run.
    void StepDone(int step, float seconds, bool boardChanging);

    // The moves left, as the game's goal panel answers the board before each push.
    bool MovesAvailable() const { return goals.MovesAvailable(); }
    bool Decided() const { return decidedAt_ >= 0; }
    // {"state": "EGS_COMPLETED", "step": 57, "counters": [...]}; "step" is null while play is open.
    nlohmann::json ToJson() const;

private:
    eGoalState Evaluate();
    void Check();
    void NoteDecision();

    GoalEvaluator goals;
    const GameManager& counts_;
    LevelOutcome outcome_;
    bool building_ = false;
    int step_ = 0;
    int decidedAt_ = -1;
    BoardListener boardListener_;
};
