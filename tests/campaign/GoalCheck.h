#pragma once
// Judges a level's goals from the game's per-kind counters the way the in-level goal panel does: one
// counter for the move budget, then one per goal in the level's order. Burned and burning goals count up to
// an exact total (all of the kind when the target is 0); an intact goal allows the losses that leave its
// target standing. A counter that passes its total can never succeed again.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/TileLevelDef.h"
#include "game/GameProgressUIManager.h"

class GoalCheck {
public:
    using eGoalState = GameProgressUIManager::eGoalState;
    using Counts = std::map<TileDef::eTile, int>;

    explicit GoalCheck(const TileLevelDef& level);

    // One evaluation, as after a move or a burning or destroyed report.
    eGoalState Evaluate(int moveCount, const Counts& destroyed, const Counts& burning);

    // The level runner's outcome judged as the end of play: evaluated twice (as the finishing delay does),
    // so a total passed in the first shows as a failure.
    eGoalState JudgeOutcome(const nlohmann::json& outcome);

    // Counts keyed by kind name ("ET_CRATE"), as the runner prints them.
    static Counts CountsFromJson(const nlohmann::json& counts);
    static std::string StateName(eGoalState state);

private:
    struct Counter {
        TileLevelDef::Goal goal;
        int total = 0;
        bool totalTarget = true; // done exactly at the total, else while the count does not exceed it
        int count = 0;
        bool canEverBeSuccess = true;
        bool isSuccess = false;

        void UpdateCount(int newCount);
    };

    std::vector<Counter> counters;
};
