#pragma once
// When a level being played is over, and how: the one rule that the game's flow and the headless level
// runner both follow, timed on the game's clock (the seconds each frame hands out, as the caller advances it
// once a frame before the frame's moves are made).
//
// Play is open until an answer of the goals, asked after every move and every burning or destroyed report,
// ends it: failed goals lose at once; met goals start the level's finishing delay, after which they are
// asked again and win if they still hold (play goes on otherwise). With no move left on a quiet board, the
// board is given noMovesCheckTime of quiet (every changing frame starts it again); then the goals are asked,
// and anything short of met loses, as does any open answer in the meantime.
#include "game/GoalEvaluator.h"

class LevelOutcome {
public:
    using eGoalState = GoalEvaluator::eGoalState;

    enum class ePhase {
        EP_OPEN,         // play goes on
        EP_WINNING,      // the goals were met; the finishing delay runs
        EP_OUT_OF_MOVES, // no move left; waiting for the board to stay quiet
        EP_WON,
        EP_LOST,
    };

    struct Timing {
        float delayToFinish = 0;    // seconds the board finishes for once the goals are met (the level's)
        float noMovesCheckTime = 0; // seconds of quiet after the last move before play is judged (the settings')
    };

    LevelOutcome() = default;
    explicit LevelOutcome(Timing timing) : timing_(timing) {}

    ePhase phase() const { return phase_; }
    // Seconds on the game clock since the phase began; for the wait out of moves, since the board last changed.
    float PhaseTime() const { return phaseTime_; }
    // The goals' last answer that was heard.
    eGoalState answer() const { return answer_; }
    bool Over() const { return phase_ == ePhase::EP_WON || phase_ == ePhase::EP_LOST; }
    // Whether an answer to a move or a report is heard now (open, or out of moves); otherwise the goals need
    // not be asked.
    bool Judging() const { return phase_ == ePhase::EP_OPEN || phase_ == ePhase::EP_OUT_OF_MOVES; }

    // Enters a phase with its time at zero, as the flow enters the matching state.
    void Enter(ePhase phase);
    void Advance(float seconds) { phaseTime_ += seconds; }

    // The goals' answer after a move or a report; heard only while Judging.
    void Judge(eGoalState answer);
    // Once a frame, after its moves: whether the board is changing and a move is left. True when a wait is
    // over and the goals are to be asked now; their answer goes to Settle.
    bool Tick(bool boardChanging, bool movesAvailable);
    void Settle(eGoalState answer);
    // Seconds until Tick can next answer true (for frames that may be skipped), while winning or out of moves.
    float Remaining() const;

private:
    void Move(ePhase next);

    Timing timing_;
    ePhase phase_ = ePhase::EP_OPEN;
    float phaseTime_ = 0;
    eGoalState answer_ = eGoalState::EGS_NOT_COMPLETE;
};
