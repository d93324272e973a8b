/*
 * Sets up a goal counter and refreshes its two verdict flags with each new count.
 */
#include "game/GoalCounter.h"

void GoalCounter::Initialise(const TileLevelDef::Goal& goalDef, int newTotal, bool newTotalTarget) {
    goal = goalDef;
    total = newTotal;
    totalTarget = newTotalTarget;
    canEverBeSuccess = true;
    UpdateCount(0);
}

void GoalCounter::UpdateCount(int newCount) {
    count = newCount;
    // Nothing here sets it back, so a later, lower count cannot undo the failure.
    if (count > total) canEverBeSuccess = false;
    isSuccess = totalTarget ? count == total : count <= total;
}
