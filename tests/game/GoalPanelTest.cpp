// The goal panel: how each kind of goal is counted and judged, what the counters show, and the intros.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "audio/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameProgressUIManager.h"
#include "game/LevelManager.h"
#include "game/ProgressIndicator.h"
#include "game/SuccessColouriser.h"
#include "game/SuccessParticles.h"
#include "game/SuccessShow.h"
#include "ui/ScreenManager.h"
#include "ui/ShowHide.h"

namespace {

using eGoalState = GameProgressUIManager::eGoalState;
using eTile = TileDef::eTile;
constexpr auto NC = eGoalState::EGS_NOT_COMPLETE;
constexpr auto FAILED = eGoalState::EGS_FAILED;
constexpr auto DONE = eGoalState::EGS_COMPLETED;

// One change of the game's counters, then one evaluation and the answer it must give.
struct Step {
    enum Kind {
        kNone,
        kDestroyed,
        kBurning,
        kExtinguished,
        kMove
    } kind;
    eTile tile;
    eGoalState answer;
};

struct GoalCase {
    const char* name;
    const char* settings;
    const char* items;
    std::size_t counters; // in activeIndicators after the build
    const char* warning;  // logged by the build; "" for none
    std::vector<Step> steps;
};

class GoalTable : public FlowFixture, public ::testing::WithParamInterface<GoalCase> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_TRUE(StartToTitle());
    }
    // The level becomes the current one and the panel is built for it, as SetupGame does.
    void BuildPanel(std::shared_ptr<TileLevelDef> def) {
        levels->currentLevel = std::move(def);
        gm->ResetLevelCounters();
        progress->Init();
    }
    void Apply(const Step& step) {
        switch (step.kind) {
        case Step::kNone: break;
        case Step::kDestroyed: ++gm->tileDestroyedCount[step.tile]; break;
        case Step::kBurning: ++gm->tilesBurningCount[step.tile]; break;
        case Step::kExtinguished: --gm->tilesBurningCount[step.tile]; break;
        case Step::kMove: ++gm->moveCount; break;
        }
    }
};

TEST_P(GoalTable, AnswersEachEvaluation) {
    const GoalCase& c = GetParam();
    BuildPanel(OneRowLevel(c.settings, c.items));
    EXPECT_EQ(progress->activeIndicators.size(), c.counters);
    if (*c.warning) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    }
    int i = 0;
    for (const Step& step : c.steps) {
        Apply(step);
        EXPECT_EQ(progress->UpdateActiveIndicators(), step.answer) << "evaluation " << i;
        ++i;
    }
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalTable,
    ::testing::Values(
        GoalCase{"NoGoals", "", "c.p.", 0, "", {{S::kNone, eTile::ET_EMPTY, NC}, {S::kDestroyed, eTile::ET_CRATE, NC}}},
        GoalCase{"BudgetWithoutGoals",
                 "moves: 2",
                 "c.p.",
                 1,
                 "",
                 {{S::kMove, eTile::ET_EMPTY, NC}, {S::kMove, eTile::ET_EMPTY, NC}, {S::kMove, eTile::ET_EMPTY, NC}}},
        // Done at three; the fourth is counted in one evaluation and fails the next.
        GoalCase{"BurnedFailsOneEvaluationLate",
                 "goal: EG_ITEMS_BURNED 3 ET_CRATE",
                 "cccc",
                 1,
                 "",
                 {{S::kDestroyed, eTile::ET_CRATE, NC},
                  {S::kDestroyed, eTile::ET_CRATE, NC},
                  {S::kDestroyed, eTile::ET_CRATE, DONE},
                  {S::kDestroyed, eTile::ET_CRATE, NC},
                  {S::kNone, eTile::ET_EMPTY, FAILED}}},
        // A target of 0 means every one of the kind in the level.
        GoalCase{"BurnedAllOfTheKind",
                 "goal: EG_ITEMS_BURNED 0 ET_PAPER_BALL",
                 "p.p.",
                 1,
                 "",
                 {{S::kDestroyed, eTile::ET_PAPER_BALL, NC}, {S::kDestroyed, eTile::ET_PAPER_BALL, DONE}}},
        // Three of four must stay: one loss is allowed, the second fails in the evaluation that counts it.
        GoalCase{"IntactFailsAtOnce",
                 "goal: EG_ITEMS_BURNED 1 ET_PAPER_BALL\ngoal: EG_ITEMS_INTACT 3 ET_CRATE",
                 "ccccp",
                 2,
                 "",
                 {{S::kNone, eTile::ET_EMPTY, NC},
                  {S::kDestroyed, eTile::ET_CRATE, NC},
                  {S::kDestroyed, eTile::ET_CRATE, FAILED}}},
        GoalCase{"IntactZeroLosesOnTheFirst",
                 "goal: EG_ITEMS_BURNED 1 ET_PAPER_BALL\ngoal: EG_ITEMS_INTACT 0 ET_CRATE",
                 "cp",
                 2,
                 "",
                 {{S::kDestroyed, eTile::ET_CRATE, FAILED}}},
        // An intact goal alone never holds the level back.
        GoalCase{"IntactAloneIsMetAtOnce",
                 "goal: EG_ITEMS_INTACT 0 ET_CRATE",
                 "cc",
                 1,
                 "",
                 {{S::kNone, eTile::ET_EMPTY, DONE}}},
        GoalCase{"BurningToggles",
                 "goal: EG_ITEMS_BURNING 1 ET_PAPER_BALL",
                 "p.p",
                 1,
                 "",
                 {{S::kBurning, eTile::ET_PAPER_BALL, DONE},
                  {S::kExtinguished, eTile::ET_PAPER_BALL, NC},
                  {S::kBurning, eTile::ET_PAPER_BALL, DONE},
                  {S::kBurning, eTile::ET_PAPER_BALL, NC},
                  {S::kNone, eTile::ET_EMPTY, FAILED}}},
        // Counts of other kinds leave a counter as it was.
        GoalCase{"OtherKindsDoNotCount",
                 "goal: EG_ITEMS_BURNED 1 ET_PAPER_BALL",
                 "pc",
                 1,
                 "",
                 {{S::kDestroyed, eTile::ET_CRATE, NC},
                  {S::kBurning, eTile::ET_PAPER_BALL, NC},
                  {S::kDestroyed, eTile::ET_PAPER_BALL, DONE}}},
        GoalCase{"AbsentBurnedKindIsDropped",
                 "goal: EG_ITEMS_BURNED 1 ET_BOMB",
                 "cc",
                 0,
                 "Invalid all items burned goal",
                 {{S::kNone, eTile::ET_EMPTY, NC}}},
        GoalCase{"AbsentBurningKindIsDropped",
                 "goal: EG_ITEMS_BURNING 1 ET_BOMB\ngoal: EG_ITEMS_BURNED 1 ET_CRATE",
                 "cc",
                 1,
                 "Invalid all items burning goal",
                 {{S::kDestroyed, eTile::ET_CRATE, DONE}}},
        // An intact goal on a kind the level lacks stays: with a target of 0 it starts done...
        GoalCase{"AbsentIntactKindStaysDone",
                 "goal: EG_ITEMS_INTACT 0 ET_BOMB\ngoal: EG_ITEMS_BURNED 1 ET_CRATE",
                 "c",
                 2,
                 "Invalid all items intact goal",
                 {{S::kNone, eTile::ET_EMPTY, NC}, {S::kDestroyed, eTile::ET_CRATE, DONE}}},
        // ... with any other it starts failed.
        GoalCase{"AbsentIntactKindWithTargetFails",
                 "goal: EG_ITEMS_INTACT 2 ET_BOMB\ngoal: EG_ITEMS_BURNED 1 ET_CRATE",
                 "c",
                 2,
                 "Invalid target count on intact goal",
                 {{S::kNone, eTile::ET_EMPTY, FAILED}}},
        GoalCase{"MoveGoalInTheListIsOnlyWarnedAbout",
                 "goal: EG_MOVE_COUNT 3 ET_EMPTY",
                 "c",
                 0,
                 "IMPORTANT --->>> Move MOVE goal to number: levels/TL_TEST.txt",
                 {{S::kMove, eTile::ET_EMPTY, NC}}}),
    [](const auto& info) { return std::string(info.param.name); });

class GoalPanel : public GoalTable {};

TEST_F(GoalPanel, AMoveBudgetRunsOutEvenWithoutGoals) {
    BuildPanel(OneRowLevel("moves: 2", "c.p."));
    EXPECT_EQ(MovesShown(), "2");
    for (const char* left : {"1", "0"}) {
        ASSERT_TRUE(progress->AreMovesAvailable());
        ++gm->moveCount;
        progress->UpdateActiveIndicators();
        EXPECT_EQ(MovesShown(), left) << "the move counter shows the number 0 too";
    }
    EXPECT_FALSE(progress->AreMovesAvailable());
    gm->cheatActive = true;
    EXPECT_TRUE(progress->AreMovesAvailable()) << "the cheat never runs out";
    gm->cheatActive = false;

    BuildPanel(OneRowLevel("", "c.p."));
    EXPECT_FALSE(progress->moveCount->gameObject()->activeSelf());
    EXPECT_TRUE(progress->AreMovesAvailable()) << "no budget";
}

TEST_F(GoalPanel, CountersShowWhatIsStillToGoAndNothingOnceDone) {
    BuildPanel(OneRowLevel("goal: EG_ITEMS_BURNED 2 ET_CRATE\ngoal: EG_ITEMS_INTACT 1 ET_CRATE", "ccc"));
    ASSERT_EQ(progress->activeIndicators.size(), 2u);
    ProgressIndicator* burned = progress->activeIndicators[0].Get();
    ProgressIndicator* intact = progress->activeIndicators[1].Get();
    EXPECT_EQ(burned->text0->text, "2");
    EXPECT_EQ(intact->text0->text, "2") << "two of the three crates may go";
    EXPECT_EQ(burned->gameObject()->transform()->parent(), progress->progressPanel->transform());

    gm->tileDestroyedCount[eTile::ET_CRATE] = 2;
    progress->UpdateActiveIndicators();
    EXPECT_EQ(burned->text0->text, "");
    EXPECT_TRUE(burned->isSuccess());
    EXPECT_EQ(intact->text0->text, "");
    EXPECT_TRUE(intact->isSuccess());
}

TEST_F(GoalPanel, ADoneGoalPlaysItsSoundOnceAndAnIntactGoalIsDoneFromTheStart) {
    auto goalSounds = [&] { return SourcesPlaying("GoalComplete"); };
    BuildPanel(OneRowLevel("goal: EG_ITEMS_BURNED 1 ET_PAPER_BALL", "p"));
    EXPECT_EQ(goalSounds(), 0);
    gm->tileDestroyedCount[eTile::ET_PAPER_BALL] = 1;
    progress->UpdateActiveIndicators();
    progress->UpdateActiveIndicators();
    EXPECT_EQ(goalSounds(), 1);

    BuildPanel(OneRowLevel("goal: EG_ITEMS_INTACT 0 ET_CRATE", "c"));
    EXPECT_EQ(goalSounds(), 2);
}

TEST_F(GoalPanel, ADoneGoalShowsItsTickWithSparksAndAFailedOneItsCross) {
    BuildPanel(OneRowLevel("goal: EG_ITEMS_BURNED 1 ET_CRATE", "cc"));
    progress->ShowGameProgressUI(true, false);
    Frame(2);
    ProgressIndicator* counter = progress->activeIndicators[0].Get();
    auto mark = [&](const char* name) { return counter->transform()->Find(name)->gameObject(); };
    auto shown = [&](const char* name) { return mark(name)->activeInHierarchy(); };
    auto* sparks = mark("Sparks")->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(shown("Tick"));
    EXPECT_FALSE(shown("Cross")) << "switched off as it woke";
    EXPECT_EQ(sparks->ParticleCount(), 0);

    gm->tileDestroyedCount[eTile::ET_CRATE] = 1;
    progress->UpdateActiveIndicators();
    Frame(2);
    EXPECT_TRUE(shown("Tick")) << "done";
    EXPECT_FALSE(shown("Cross"));
    EXPECT_GT(sparks->ParticleCount(), 0) << "a burst as the goal becomes done";
    Frame(60);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    progress->UpdateActiveIndicators();
    Frame(2);
    EXPECT_EQ(sparks->ParticleCount(), 0) << "one burst, not one an evaluation";

    gm->tileDestroyedCount[eTile::ET_CRATE] = 2;
    progress->UpdateActiveIndicators();
    EXPECT_FALSE(shown("Tick"));
    EXPECT_TRUE(shown("Cross")) << "failed";
    EXPECT_FALSE(sparks->IsPlaying());
    gm->tileDestroyedCount[eTile::ET_CRATE] = 1;
    progress->UpdateActiveIndicators();
    EXPECT_TRUE(shown("Cross")) << "a failed goal stays failed";
    EXPECT_FALSE(shown("Tick"));
}

TEST_F(GoalPanel, TheTickFollowsTheCounterWhileThePanelIsHidden) {
    BuildPanel(OneRowLevel("goal: EG_ITEMS_BURNED 1 ET_CRATE", "cc"));
    ASSERT_FALSE(screens->GetScreen("GameProgress")->activeInHierarchy());
    ProgressIndicator* counter = progress->activeIndicators[0].Get();
    engine::GameObject* tick = counter->transform()->Find("Tick")->gameObject();
    EXPECT_FALSE(tick->activeSelf());
    gm->tileDestroyedCount[eTile::ET_CRATE] = 1;
    progress->UpdateActiveIndicators();
    EXPECT_TRUE(tick->activeSelf()) << "done";
    progress->ShowGameProgressUI(true, false);
    Frame(2);
    EXPECT_TRUE(tick->activeInHierarchy());
    EXPECT_FALSE(counter->transform()->Find("Cross")->gameObject()->activeInHierarchy());
}

TEST_F(GoalPanel, EachStartPlaysTheIntroItsGoalsCallFor) {
    struct Intro {
        const char* settings;
        bool restarted;
        const char* trigger;
    };
    engine::GameObject* panel = screens->GetScreen("GameProgress");
    for (const Intro& intro :
         {Intro{"moves: 3\ngoal: EG_ITEMS_BURNED 1 ET_CRATE", false, "ShowMoves"},
          Intro{"goal: EG_ITEMS_BURNED 1 ET_CRATE", false, "FirstShow"}, Intro{"moves: 3", false, "ShowTop"},
          // A restart builds the board in place: its own short intro, with nothing flying in to wait for.
          Intro{"moves: 3\ngoal: EG_ITEMS_BURNED 1 ET_CRATE", true, "ShowRestart"}}) {
        screens->HideAllSingleScreens();
        BuildPanel(OneRowLevel(intro.settings, "c"));
        progress->ShowGameProgressUI(true, intro.restarted);
        ASSERT_TRUE(panel->activeSelf());
        engine::Animator* animator = panel->GetComponent<engine::Animator>();
        for (const char* t : {"ShowTop", "ShowMoves", "FirstShow", "ShowRestart"})
            EXPECT_EQ(animator->GetBool(t), std::string(t) == intro.trigger)
                << intro.settings << " restarted " << intro.restarted << ": " << t;
    }
    progress->ShowGameProgressUI(false, false);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(progress->enabled());
}

TEST_F(GoalPanel, EveryRefusedMoveStartsItsOwnPulse) {
    BuildPanel(OneRowLevel("moves: 1", "c"));
    const int before = engine::Tweens::ActiveTweens();
    progress->HighlightNoMoves();
    progress->HighlightNoMoves();
    EXPECT_EQ(engine::Tweens::ActiveTweens(), before + 2);
    Frame(40); // past the growth: each pair's second tween takes over
    EXPECT_EQ(engine::Tweens::ActiveTweens(), before + 2);
    Frame(70);
    EXPECT_EQ(engine::Tweens::ActiveTweens(), before);
    EXPECT_EQ(progress->moveCount->transform()->localScale(), engine::Vector3::One());
}

// The decorations by themselves, on plain objects.
TEST(SuccessIndicators, ShowPlayAndTintAsTheirSettingsSay) {
    engine::World world;
    world.CreateScene("Test");
    engine::LogCapture log;
    struct Row {
        bool reverseShow, showOnFail, success, failed;
        bool shown, playing;
    };
    for (const Row& r : {Row{false, false, true, false, true, true}, Row{false, false, false, false, false, false},
                         Row{true, false, true, false, false, false}, Row{true, false, false, false, true, true},
                         Row{false, true, true, false, false, false}, Row{false, true, false, true, true, false}}) {
        engine::GameObject* obj = engine::GameObject::Create("Mark");
        obj->AddComponent<ShowHide>();
        auto* show = obj->AddComponent<SuccessShow>();
        show->reverseShow = r.reverseShow;
        show->showOnFail = r.showOnFail;
        obj->SetActive(!r.showOnFail); // a show-on-fail mark waits hidden
        auto* particles = obj->AddComponent<engine::ParticleSystem>();
        obj->AddComponent<SuccessParticles>()->reverseShow = r.reverseShow;
        for (auto* indicator : {static_cast<ISuccessIndicator*>(show),
                                static_cast<ISuccessIndicator*>(obj->GetComponent<SuccessParticles>())}) {
            indicator->SetSuccess(r.success);
            if (r.failed) indicator->SetFailed();
        }
        EXPECT_EQ(obj->activeSelf(), r.shown)
            << "reverse " << r.reverseShow << " onFail " << r.showOnFail << " success " << r.success;
        EXPECT_EQ(particles->IsPlaying(), r.playing && !r.failed)
            << "reverse " << r.reverseShow << " success " << r.success;
    }

    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* colouriser = bare->AddComponent<SuccessColouriser>();
    colouriser->SetSuccess(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No ColourAccessor on: Bare"));
}

} // namespace
