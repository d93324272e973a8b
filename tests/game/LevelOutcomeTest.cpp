// When a level is over: each case plays answers of the goals and frames of the game's clock into one outcome
// and checks the phase after every event.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/LevelOutcome.h"

namespace {

using ePhase = LevelOutcome::ePhase;
using eGoalState = LevelOutcome::eGoalState;

// Replays short scripts of events through a LevelOutcome and compares its phase after each one. An
// answer event goes straight to Judge; a frame event advances the clock, lets Tick decide whether
// the goals need asking, and only then passes the scripted answer to Settle. All scripts share one
// timing, so their seconds are chosen to fall just short of, on or past its two limits. A last
// test drives the object directly to check its clock and its remembered answer.
constexpr eGoalState kOpen = eGoalState::EGS_NOT_COMPLETE;
constexpr eGoalState kMet = eGoalState::EGS_COMPLETED;
constexpr eGoalState kFailed = eGoalState::EGS_FAILED;

// One event: an answer after a move or a report, or a frame of `seconds` after which the goals, when asked,
// answer `asked`.
struct Event {
    enum class eKind {
        ANSWER,
        FRAME
    } kind;
    // For a frame this is only what the goals would say: it goes unused unless Tick asks for it.
    eGoalState answer = kOpen;
    float seconds = 0;
    bool changing = false;
    bool movesLeft = true;
    ePhase after = ePhase::EP_OPEN;
};

Event Answer(eGoalState a, ePhase after) { return {Event::eKind::ANSWER, a, 0, false, true, after}; }
Event Frame(float seconds, ePhase after, eGoalState asked = kOpen, bool changing = false, bool movesLeft = true) {
    return {Event::eKind::FRAME, asked, seconds, changing, movesLeft, after};
}
// The board is at rest and no move remains, the condition under which the quiet time runs.
Event QuietNoMoves(float seconds, ePhase after, eGoalState asked = kOpen) {
    return Frame(seconds, after, asked, false, false);
}
// Pieces are still moving though no move remains, which holds back the out-of-moves judgement.
Event ChangingNoMoves(float seconds, ePhase after) { return Frame(seconds, after, kOpen, true, false); }

struct Case {
    const char* name;
    std::vector<Event> events;
};

// A finishing delay of 0.2 s and 0.1 s of quiet before play is judged out of moves.
constexpr LevelOutcome::Timing kTiming{.delayToFinish = 0.2f, .noMovesCheckTime = 0.1f};

class Outcome : public ::testing::TestWithParam<Case> {};

TEST_P(Outcome, FollowsTheRule) {
    LevelOutcome outcome(kTiming);
    int i = 0;
    for (const Event& e : GetParam().events) {
        if (e.kind == Event::eKind::ANSWER) {
            outcome.Judge(e.answer);
        } else {
            // The frame's time is added before Tick looks at it, so a single 0.25 s frame already
            // outlasts the 0.2 s delay. In the other order the win would come a frame late.
            outcome.Advance(e.seconds);
            if (outcome.Tick(e.changing, e.movesLeft)) outcome.Settle(e.answer);
        }
        // The casts make a failure print plain numbers, since a scoped enum has no stream output
        // of its own; the index counts from 0.
        EXPECT_EQ(static_cast<int>(outcome.phase()), static_cast<int>(e.after)) << "after event " << i;
        ++i;
    }
}

// The two limits differ at their edge. Two frames of 0.1 s reach the 0.2 s delay exactly and win,
// but 0.1 s of quiet is not yet enough to lose. In the restart case 0.08 s has passed when a
// change sets the time back to 0; 0.1 s more still holds, and the next 0.01 s loses. An answer of
// open goals while out of moves loses at once, without waiting for the quiet time.
INSTANTIATE_TEST_SUITE_P(
    Cases, Outcome,
    ::testing::Values(Case{"FailedGoalsLoseAtOnce", {Answer(kOpen, ePhase::EP_OPEN), Answer(kFailed, ePhase::EP_LOST)}},
                      Case{"MetGoalsWinOnceTheDelayHasRunAndTheyStillHold",
                           {Answer(kMet, ePhase::EP_WINNING), Frame(0.1f, ePhase::EP_WINNING, kMet),
                            Frame(0.1f, ePhase::EP_WON, kMet)}},
                      Case{"GoalsThatNoLongerHoldAfterTheDelaySendPlayOn",
                           {Answer(kMet, ePhase::EP_WINNING), Frame(0.25f, ePhase::EP_OPEN, kOpen),
                            Answer(kFailed, ePhase::EP_LOST)}},
                      Case{"NothingIsHeardWhileWinningOrOnceOver",
                           {Answer(kMet, ePhase::EP_WINNING), Answer(kFailed, ePhase::EP_WINNING),
                            Frame(0.25f, ePhase::EP_WON, kMet), Answer(kFailed, ePhase::EP_WON),
                            Frame(1, ePhase::EP_WON, kFailed)}},
                      Case{"AChangingBoardWithNoMovesLeftPlaysOn",
                           {ChangingNoMoves(1, ePhase::EP_OPEN), QuietNoMoves(0.05f, ePhase::EP_OUT_OF_MOVES)}},
                      Case{"OutOfMovesLosesAfterMoreThanTheQuietTimeAndAChangeStartsItAgain",
                           {QuietNoMoves(0, ePhase::EP_OUT_OF_MOVES), QuietNoMoves(0.08f, ePhase::EP_OUT_OF_MOVES),
                            ChangingNoMoves(0.05f, ePhase::EP_OUT_OF_MOVES),
                            QuietNoMoves(0.1f, ePhase::EP_OUT_OF_MOVES), QuietNoMoves(0.01f, ePhase::EP_LOST)}},
                      Case{"OutOfMovesGoalsMetAtTheCheckStillWin",
                           {QuietNoMoves(0, ePhase::EP_OUT_OF_MOVES), QuietNoMoves(0.2f, ePhase::EP_WINNING, kMet),
                            Frame(0.2f, ePhase::EP_WON, kMet)}},
                      Case{"AnOpenAnswerOutOfMovesLoses",
                           {QuietNoMoves(0, ePhase::EP_OUT_OF_MOVES), Answer(kOpen, ePhase::EP_LOST)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Outcome, EnteringAPhaseStartsItsTimeAndStayingKeepsIt) {
    LevelOutcome outcome(kTiming);
    outcome.Advance(0.3f);
    outcome.Judge(kOpen);
    // Judge with open goals in the open phase must not enter that phase again, which would set the
    // time back to 0.
    EXPECT_EQ(outcome.PhaseTime(), 0.3f) << "an answer that keeps play open keeps its time";
    outcome.Judge(kMet);
    EXPECT_EQ(outcome.PhaseTime(), 0);
    outcome.Advance(0.05f);
    // 0.05 s of the 0.2 s delay has passed, leaving 0.15 s; the comparison allows for float
    // rounding in the subtraction.
    EXPECT_FLOAT_EQ(outcome.Remaining(), 0.15f);
    // Entering a phase directly restarts its time but leaves the last answer alone, so it is still
    // kMet although play is open again.
    outcome.Enter(ePhase::EP_OPEN);
    EXPECT_EQ(outcome.PhaseTime(), 0);
    EXPECT_EQ(outcome.answer(), kMet) << "the last answer heard";
}

} // namespace
