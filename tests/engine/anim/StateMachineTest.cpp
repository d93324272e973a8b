// The state machine's rules as scripts over one controller: each script sets parameters, runs frames
// of 0.25 s and writes down what it saw, and the trace is compared with the expected one.
#include <sstream>

#include "AnimFixture.h"

using namespace engine;
using namespace animtest;

namespace {

// Every clip is 1 s long, so four frames take a state from 0 to normalised time 1.
const char* kMachine = R"({
  "parameters": [
    {"name": "Go", "type": "trigger"},
    {"name": "Back", "type": "trigger"},
    {"name": "Off", "type": "trigger"},
    {"name": "Ready", "type": "bool"},
    {"name": "Hot", "type": "bool"}
  ],
  "states": [
    {"name": "Idle", "clip": {"length": 1}},
    {"name": "Moving", "clip": {"length": 1}},
    {"name": "Done", "clip": {"length": 1}},
    {"name": "Loop", "clip": {"length": 1, "loop": true}},
    {"name": "Off", "clip": {"length": 1}}
  ],
  "default": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Moving", "conditions": [{"trigger": "Go"}, {"bool": "Ready"}]},
    {"from": "Moving", "to": "Done", "exitTime": 1},
    {"from": "Done", "to": "Idle", "conditions": [{"trigger": "Back"}]},
    {"from": "Idle", "to": "Loop", "conditions": [{"bool": "Hot"}]},
    {"from": "Loop", "to": "Idle", "conditions": [{"bool": "Hot", "value": false}], "exitTime": 1},
    {"from": "*", "to": "Off", "conditions": [{"trigger": "Off"}]},
    {"from": "Off", "to": "Idle", "conditions": [{"trigger": "Back"}]}
  ]
})";

// One row of the table below. The whole script runs within one test body, so a failed step ends
// that script and leaves the other rows to run.
struct Script {
    const char* name;
    // Words: "Go" sets that trigger, "-Go" resets it, "Ready=1" sets a bool, "play:Done" plays a state,
    // "f" runs a frame and writes the state, "t" writes the normalised time, "?Go" writes whether it is set.
    const char* steps;
    // Compared as one string, so the expected words must be parted by single spaces, with none at
    // either end.
    const char* trace;
};

// AnimFixture already brings the googletest Test base, so only WithParamInterface is added here.
// TestWithParam would bring in a second Test base.
class StateMachine : public AnimFixture, public ::testing::WithParamInterface<Script> {};

// A small interpreter: it splits the steps on white space, acts on one word at a time and gathers
// what "f", "t" and "?" report. The branch order matters, because whole words are matched first,
// then prefixes, then "=", and whatever is left counts as a trigger name.
TEST_P(StateMachine, FollowsItsRules) {
    Animator* a = MakeAnimator(kMachine);
    std::istringstream words(GetParam().steps);
    std::string trace, w;
    // The separator goes in front of a word only when the trace already holds something, which
    // keeps a leading space out of the comparison.
    auto write = [&trace](const std::string& s) { trace += (trace.empty() ? "" : " ") + s; };
    while (words >> w) {
        // Matched as a whole word before anything else, so a parameter called just "f" or "t"
        // could not be used in a script.
        if (w == "f") {
            Frame();
            write(a->CurrentStateName());
        } else if (w == "t") {
            std::ostringstream n;
            // Default stream formatting drops trailing zeros, so the expected text says 1 and 2,
            // not 1.0 and 2.0. Quarter steps are exact in binary, so no rounding noise gets into
            // the text.
            n << a->NormalisedTime();
            write(n.str());
        } else if (w[0] == '?') {
            // GetBool reads triggers as well as bools: a trigger reads true from the moment it is
            // set until a transition or a reset clears it.
            write(w.substr(1) + (a->GetBool(w.substr(1)) ? "=set" : "=clear"));
        } else if (w[0] == '-') {
            ASSERT_TRUE(a->ResetTrigger(w.substr(1)));
        } else if (w.rfind("play:", 0) == 0) {
            // The prefix "play:" is five characters long, so "play:Done" passes "Done".
            ASSERT_TRUE(a->Play(w.substr(5)));
        } else if (auto eq = w.find('='); eq != std::string::npos) {
            // Only "1" means true; any other text after the "=" sets the bool to false.
            ASSERT_TRUE(a->SetBool(w.substr(0, eq), w.substr(eq + 1) == "1"));
        } else {
            // A mistyped word ends up here and fails the script, since SetTrigger returns false
            // for a name the controller does not have.
            ASSERT_TRUE(a->SetTrigger(w));
        }
    }
    EXPECT_EQ(trace, GetParam().trace);
}

// The traces rest on transitions being tried before time advances. Four frames bring Moving to 1,
// and only the fifth shows Done, already at 0.25. In LoopPastItsExitPointWaitsForTheNextLoop, Hot
// falls at 1.25, past the exit point at 1, so Loop runs on to 2 and the next frame shows Idle. In
// AnyStateIntoTheCurrentStateSpendsTheTrigger the second Off is used up without a restart: three
// frames give 0.75, not 0.25.
INSTANTIATE_TEST_SUITE_P(
    Scripts, StateMachine,
    ::testing::Values(
        Script{"TriggerStaysSetUntilATransitionTakesIt", "Go f f ?Go Ready=1 f ?Go",
               "Idle Idle Go=set Moving Go=clear"},
        Script{"ResetTriggerDropsIt", "Go -Go Ready=1 f f ?Go", "Idle Idle Go=clear"},
        Script{"ATriggerFiresOnce", "Ready=1 Go f play:Idle f f", "Moving Idle Idle"},
        // The trigger is only spent by the transition that fires: Back waits in Moving and Done takes it.
        Script{"TriggerSetEarlyIsTakenByALaterState", "Ready=1 Go Back f ?Back f f f f f ?Back",
               "Moving Back=set Moving Moving Moving Done Idle Back=clear"},
        Script{"TransitionShowsInTheSameFrame", "Ready=1 Go f t", "Moving 0.25"},
        Script{"ExitTimeWaitsForTheClipEnd", "Ready=1 Go f f f f t f t", "Moving Moving Moving Moving 1 Done 0.25"},
        Script{"BoolTransitionFollowsTheBool", "Hot=1 f f", "Loop Loop"},
        Script{"LoopLeavesAtTheEndOfTheLoopInWhichTheBoolFell", "Hot=1 f f Hot=0 f f f", "Loop Loop Loop Loop Idle"},
        Script{"LoopPastItsExitPointWaitsForTheNextLoop", "Hot=1 f f f f f Hot=0 f f f t f",
               "Loop Loop Loop Loop Loop Loop Loop Loop 2 Idle"},
        Script{"AnyStateInterrupts", "Ready=1 Go f Off f", "Moving Off"},
        Script{"AnyStateIntoTheCurrentStateSpendsTheTrigger", "Off f f Off f ?Off t", "Off Off Off Off=clear 0.75"},
        Script{"AnyStateLeavesTheStatesOwnTransitions", "Off f Back f", "Off Idle"},
        Script{"PlayJumpsAndTransitionsGoOnFromThere", "play:Moving f f f f f", "Moving Moving Moving Moving Done"}),
    kCaseName);

TEST_F(AnimFixture, ParameterCallsRefuseNamesOfTheWrongKind) {
    Animator* a = MakeAnimator(kMachine);
    LogCapture log;
    EXPECT_FALSE(a->SetTrigger("Ready"));
    EXPECT_FALSE(a->SetBool("Go", true));
    EXPECT_FALSE(a->SetTrigger("Missing"));
    // Counted before the Play calls below, so the three errors belong to the refused parameter
    // calls alone.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("test.json has no trigger"));
    EXPECT_FALSE(a->Play("Nowhere"));
    // Done exists, so it is the second argument that gets this call refused; the next test passes
    // 0 there and succeeds.
    EXPECT_FALSE(a->Play("Done", 1));
    // Refused calls leave the machine where it was, in its default state.
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimFixture, PlayStartsAtTheGivenNormalisedTime) {
    Animator* a = MakeAnimator(kMachine);
    // The start time is not wrapped into 0 to 1: a looping state may begin in its third round, and
    // the next frame counts on from there to 2.75.
    ASSERT_TRUE(a->Play("Loop", 0, 2.5f));
    EXPECT_EQ(a->NormalisedTime(), 2.5f);
    Frame();
    EXPECT_EQ(a->NormalisedTime(), 2.75f);
    // A negative start is raised to 0.
    ASSERT_TRUE(a->Play("Done", 0, -3));
    EXPECT_EQ(a->NormalisedTime(), 0);
}

TEST_F(AnimFixture, NormalisedTimeGrowsPastOneWhileAStateStays) {
    Animator* a = MakeAnimator(kMachine);
    // No parameter is set, so no transition can leave Idle. Its clip does not loop, yet the time
    // runs on past the end: 6 x 0.25 = 1.5.
    Frames(6);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(a->NormalisedTime(), 1.5f);
}

TEST_F(AnimFixture, SpeedsMultiply) {
    Animator* a = MakeAnimator(R"({"states": [{"name": "S", "clip": {"length": 2}, "speed": 0.5}]})");
    a->speed = 4;
    Frame();
    EXPECT_EQ(a->NormalisedTime(), 0.25f); // 0.25 s x 4 x 0.5 of a 2 s clip
    // A negative speed holds the time still; it does not play the clip backwards, which would have
    // lowered the 0.25.
    a->speed = -1;
    Frame();
    EXPECT_EQ(a->NormalisedTime(), 0.25f);
}

TEST_F(AnimFixture, AnEmptyStateCountsTimeAsOneSecond) {
    Animator* a = MakeAnimator(R"({"states": [{"name": "Empty"}, {"name": "Pose", "clip": {"length": 0}}]})");
    Frames(2);
    EXPECT_EQ(a->NormalisedTime(), 0.5f);
    // Play restarts the count at 0, so the four frames that follow give exactly 1 and the earlier
    // 0.5 is not carried over.
    a->Play("Pose");
    Frames(4);
    EXPECT_EQ(a->NormalisedTime(), 1.0f);
}

TEST_F(AnimFixture, UpdateModeDecidesWhetherTimeScaleZeroStopsIt) {
    Animator* scaled = MakeAnimator(kMachine, "Scaled");
    Animator* unscaled = MakeAnimator(kMachine, "Unscaled");
    unscaled->updateMode = Animator::UpdateMode::Unscaled;
    // Set after both animators exist, so the two differ only in their update mode.
    ASSERT_TRUE(Time::SetTimeScale(0));
    Frames(2);
    EXPECT_EQ(scaled->NormalisedTime(), 0);
    EXPECT_EQ(unscaled->NormalisedTime(), 0.5f);
    // Transitions still run while paused: a paused menu reacts to its triggers.
    scaled->SetTrigger("Off");
    // This frame lasts 0 s for the scaled animator, and its transitions are evaluated all the
    // same.
    Frame();
    EXPECT_EQ(scaled->CurrentStateName(), "Off");
}

struct ReEnable {
    const char* name;
    // Also the expected state of the pending Back trigger, which lives or dies with the rest of
    // the state.
    bool keepState;
    bool viaObject; // switch the object off, else the component
    const char* state;
    bool ready;
    float time;
};

class ReEnableCase : public AnimFixture, public ::testing::WithParamInterface<ReEnable> {};

TEST_P(ReEnableCase, KeepsOrResetsItsState) {
    const ReEnable& c = GetParam();
    Animator* a = MakeAnimator(kMachine);
    a->keepStateOnDisable = c.keepState;
    a->SetBool("Ready", true);
    a->SetTrigger("Go");
    // The first frame takes Go and enters Moving at 0.25, the second brings it to 0.5, which is
    // the time the keeping rows expect.
    Frames(2);
    a->SetTrigger("Back"); // pending until Done; it must not survive a reset
    ASSERT_EQ(a->CurrentStateName(), "Moving");
    if (c.viaObject) a->gameObject()->SetActive(false);
    else a->SetEnabled(false);
    // Frames while switched off must add nothing: had they counted, the kept time would be 1.25
    // instead of 0.5.
    Frames(3);
    if (c.viaObject) a->gameObject()->SetActive(true);
    else a->SetEnabled(true);
    // No frame runs after switching back on, so these checks see what re-enabling itself left
    // behind.
    EXPECT_EQ(a->CurrentStateName(), c.state);
    EXPECT_EQ(a->GetBool("Ready"), c.ready);
    EXPECT_EQ(a->GetBool("Back"), c.keepState);
    EXPECT_EQ(a->NormalisedTime(), c.time);
}

// Switching off the object and switching off the component must give the same result, so the rows
// differ only by keepState in what they expect.
INSTANTIATE_TEST_SUITE_P(Cases, ReEnableCase,
                         ::testing::Values(ReEnable{"KeepObject", true, true, "Moving", true, 0.5f},
                                           ReEnable{"KeepComponent", true, false, "Moving", true, 0.5f},
                                           ReEnable{"ResetObject", false, true, "Idle", false, 0},
                                           ReEnable{"ResetComponent", false, false, "Idle", false, 0}),
                         kCaseName);

struct Listing {
    const char* name;
    // Runs once the controller is in place, so a row can switch things off or take the controller
    // away again.
    std::function<void(Animator&)> setup;
    bool listed;
};

class ParameterListing : public AnimFixture, public ::testing::WithParamInterface<Listing> {};

TEST_P(ParameterListing, ListsOnlyWhileLive) {
    // The hierarchy is built by hand because the ParentOff row needs a parent it can switch off
    // while the child itself stays on.
    auto* parent = GameObject::Create("Parent");
    auto* obj = GameObject::Create("Child", parent->transform());
    auto* a = obj->AddComponent<Animator>();
    a->SetController(Controller(kMachine));
    GetParam().setup(*a);
    // kMachine declares five parameters; an animator that is not live reports none of them, though
    // its controller is still set in most of those rows.
    EXPECT_EQ(a->Parameters().size(), GetParam().listed ? 5u : 0u);
    EXPECT_EQ(a->HasParameter("Hot"), GetParam().listed);
    EXPECT_FALSE(a->HasParameter("hot")); // names match exactly
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterListing,
    ::testing::Values(Listing{"Live", [](Animator&) {}, true},
                      Listing{"ComponentDisabled", [](Animator& a) { a.SetEnabled(false); }, false},
                      Listing{"ObjectOff", [](Animator& a) { a.gameObject()->SetActive(false); }, false},
                      Listing{"ParentOff", [](Animator& a) { a.gameObject()->parent()->SetActive(false); }, false},
                      Listing{"BackOn",
                              [](Animator& a) {
                                  // Off and on again with no frame between: the listing must come
                                  // back at once, without waiting for an update.
                                  a.gameObject()->SetActive(false);
                                  a.gameObject()->SetActive(true);
                              },
                              true},
                      Listing{"NoController",
                              [](Animator& a) { a.SetController(std::shared_ptr<const AnimatorController>()); },
                              false}),
    kCaseName);

TEST_F(AnimFixture, ParametersComeInTheControllersOrder) {
    Animator* a = MakeAnimator(kMachine);
    std::string names;
    for (const AnimatorParameter& p : a->Parameters()) names += p.name + " ";
    // The order is that of the JSON array, not alphabetical. The loop adds a space after each
    // name, hence the one at the end.
    EXPECT_EQ(names, "Go Back Off Ready Hot ");
}

} // namespace
