#pragma once
// The level runner's referee: asks the goal evaluator at the moments the game's flow does while a level is
// played (after every move that succeeded and every burning or destroyed report), and keeps the first answer
// that ends play. A win waits out the level's finishing delay and is asked again, as the game does before it
// declares it. Reports while the level is being built are evaluated but decide nothing, as in the game.
#include <nlohmann/json.hpp>

#include "game/GoalEvaluator.h"
#include "puzzle/BoardListener.h"

class GameManager;
class TileLevel;
class TileLevelDef;

class GoalJudge {
public:
    using eGoalState = GoalEvaluator::eGoalState;

    // Listens to the board's reports after the game manager, so each report is judged on updated counts.
    GoalJudge(TileLevel& board, const TileLevelDef& level, const GameManager& counts, float fixedStep);
    GoalJudge(const GoalJudge&) = delete;
    GoalJudge& operator=(const GoalJudge&) = delete;

    void SetBuilding(bool building) { building_ = building; }
    // After a move that succeeded.
    void MoveMade() { Check(); }
    // After each fixed step: the finishing delay runs out.
    void StepDone(int step);

    // The moves left, as the game's goal panel answers the board before each push.
    bool MovesAvailable() const { return goals.MovesAvailable(); }
    bool Decided() const { return decidedAt_ >= 0; }
    // {"state": "EGS_COMPLETED", "step": 57, "counters": [...]}; "step" is null while play is open.
    nlohmann::json ToJson() const;

private:
    void Check();

    GoalEvaluator goals;
    const GameManager& counts_;
    float fixedStep_;
    float delayToFinish_;
    eGoalState answer_ = eGoalState::EGS_NOT_COMPLETE;
    bool building_ = false;
    int step_ = 0;
    int winningSince_ = -1; // the step at which the goals were met, while the finishing delay runs
    int decidedAt_ = -1;
    BoardListener boardListener_;
};
