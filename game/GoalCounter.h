#pragma once
// The rule of one goal counter: how far its count is, whether it is done, and whether it can still be. Plain
// data with no UI; the goal evaluator judges the level with these, and each counter of the goal panel shows one.
#include "data/TileLevelDef.h"

class GoalCounter {
public:
    TileLevelDef::Goal goal;
    int total = 0;
    // true: done exactly at the total; false: done while the count does not exceed it (intact goals, whose total
    // is the losses allowed).
    bool totalTarget = true;
    int count = 0;
    bool canEverBeSuccess = false; // cleared for good once the count passed the total
    bool isSuccess = false;

    // Starts counting from 0: it can succeed again, and is done at once when 0 is on target.
    void Initialise(const TileLevelDef::Goal& goalDef, int newTotal, bool newTotalTarget);
    void UpdateCount(int newCount);
    // Failed for the rest of the level.
    bool IsFailed() const { return !canEverBeSuccess; }
};
