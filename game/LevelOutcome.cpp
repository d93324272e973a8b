/*
 * Moves a level through its phases from open play to won or lost. The caller runs Advance at the
 * start of a frame, Judge for answers of the goals during it and Tick at its end. When Tick
 * returns true, the goals are asked again and the answer goes to Settle, the only place here that
 * moves on to EP_WON.
 */
#include "game/LevelOutcome.h"

using ePhase = LevelOutcome::ePhase;
using eGoalState = LevelOutcome::eGoalState;

void LevelOutcome::Enter(ePhase phase) {
    phase_ = phase;
    phaseTime_ = 0;
}

void LevelOutcome::Move(ePhase next) {
    // Staying in the phase keeps its time.
    if (next != phase_) Enter(next);
}

void LevelOutcome::Judge(eGoalState answer) {
    if (!Judging()) return;
    answer_ = answer;
    switch (answer) {
    case eGoalState::EGS_COMPLETED: Move(ePhase::EP_WINNING); break;
    case eGoalState::EGS_FAILED: Move(ePhase::EP_LOST); break;
    // Not complete loses only once moves have run out; in EP_OPEN this Move changes nothing.
    case eGoalState::EGS_NOT_COMPLETE:
        Move(phase_ == ePhase::EP_OUT_OF_MOVES ? ePhase::EP_LOST : ePhase::EP_OPEN);
        break;
    }
}

bool LevelOutcome::Tick(bool boardChanging, bool movesAvailable) {
    switch (phase_) {
    case ePhase::EP_OPEN:
        if (!movesAvailable && !boardChanging) Move(ePhase::EP_OUT_OF_MOVES);
        return false;
    // Reached counts as over here, so a delay of 0 answers true at the first Tick.
    case ePhase::EP_WINNING: return phaseTime_ >= timing_.delayToFinish;
    case ePhase::EP_OUT_OF_MOVES:
        if (boardChanging) phaseTime_ = 0;
        return phaseTime_ > timing_.noMovesCheckTime;
    default: return false;
    }
}

void LevelOutcome::Settle(eGoalState answer) {
    if (phase_ != ePhase::EP_WINNING) return Judge(answer);
    answer_ = answer;
    // Goals that no longer hold send play on.
    Move(answer == eGoalState::EGS_COMPLETED ? ePhase::EP_WON : ePhase::EP_OPEN);
}

float LevelOutcome::Remaining() const {
    switch (phase_) {
    case ePhase::EP_WINNING: return timing_.delayToFinish - phaseTime_;
    case ePhase::EP_OUT_OF_MOVES: return timing_.noMovesCheckTime - phaseTime_;
    default: return 0;
    }
}
