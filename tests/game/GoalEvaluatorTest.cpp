// The one rule of winning and losing: exact totals for burned and burning goals, losses allowed by intact
// goals, failures that stick, goals that do not count, and the move budget.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/GoalEvaluator.h"

namespace {

using eGoal = TileLevelDef::eGoal;
using eTile = TileDef::eTile;
using eGoalState = GoalEvaluator::eGoalState;
using L = TileDefCell::eCellType;

std::shared_ptr<TileDef> Def(eTile kind, L layer) {
    auto def = std::make_shared<TileDef>();
    def->tileType = kind;
    def->cellType = layer;
    return def;
}

// One row of grass with four crates, two bombs and dry grass under the first two cells.
TileLevelDef Board(std::vector<TileLevelDef::Goal> goals, int moves = 0) {
    TileLevelDef level;
    level.InitialiseTiles(6, 1, 1);
    auto grass = Def(eTile::ET_GRASS, L::C_BASE);
    auto dry = Def(eTile::ET_DRY_GRASS, L::C_AUX_BASE);
    auto crate = Def(eTile::ET_CRATE, L::C_ITEM);
    auto bomb = Def(eTile::ET_BOMB, L::C_ITEM);
    for (int x = 0; x < 6; ++x) {
        TileDefCell& cell = *level.CellAt(x, 0, 0);
        cell[L::C_BASE] = grass;
        cell[L::C_ITEM] = x < 4 ? crate : bomb;
        if (x < 2) cell[L::C_AUX_BASE] = dry;
    }
    level.goals = std::move(goals);
    level.moves = moves;
    return level;
}

TileLevelDef::Goal G(eGoal type, float target, eTile kind) { return {type, target, kind}; }

struct Step {
    int moves;
    GoalEvaluator::Counts destroyed, burning;
    eGoalState expected;
};

struct Case {
    const char* name;
    std::vector<TileLevelDef::Goal> goals;
    int budget;
    std::vector<Step> steps; // evaluated in turn on one check
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GoalRules : public ::testing::TestWithParam<Case> {};

TEST_P(GoalRules, AnswersEachEvaluation) {
    const Case& c = GetParam();
    engine::LogCapture log; // goals it cannot judge are warned about
    TileLevelDef level = Board(c.goals, c.budget);
    GoalEvaluator goals(level);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        EXPECT_STREQ(GoalEvaluator::StateName(goals.Evaluate(s.moves, s.destroyed, s.burning)),
                     GoalEvaluator::StateName(s.expected))
            << "evaluation " << i;
    }
}

constexpr eGoalState kOpen = eGoalState::EGS_NOT_COMPLETE;
constexpr eGoalState kWon = eGoalState::EGS_COMPLETED;
constexpr eGoalState kLost = eGoalState::EGS_FAILED;
const eTile kCrate = eTile::ET_CRATE;
const eTile kBomb = eTile::ET_BOMB;

INSTANTIATE_TEST_SUITE_P(
    Goals, GoalRules,
    ::testing::Values(
        Case{"BurnedTargetIsExactAndPassingItFailsAtTheNextEvaluation",
             {G(eGoal::EG_ITEMS_BURNED, 3, kCrate)},
             0,
             {{0, {{kCrate, 2}}, {}, kOpen},
              {0, {{kCrate, 3}}, {}, kWon},
              {0, {{kCrate, 4}}, {}, kOpen},
              {0, {{kCrate, 4}}, {}, kLost}}},
        Case{"BurnedTargetZeroMeansEveryOneOfTheKind",
             {G(eGoal::EG_ITEMS_BURNED, 0, kCrate)},
             0,
             {{0, {{kCrate, 3}}, {}, kOpen}, {0, {{kCrate, 4}}, {}, kWon}}},
        Case{"IntactAllowsTheLossesThatLeaveItsTarget",
             {G(eGoal::EG_ITEMS_INTACT, 3, kCrate)},
             0,
             {{0, {}, {}, kWon}, {0, {{kCrate, 1}}, {}, kWon}, {0, {{kCrate, 2}}, {}, kLost}}},
        Case{"IntactTargetZeroAllowsNoLoss",
             {G(eGoal::EG_ITEMS_INTACT, 0, kBomb)},
             0,
             {{0, {}, {}, kWon}, {0, {{kBomb, 1}}, {}, kLost}}},
        Case{"BurningCountsWhatBurnsAtOnceAndMayComeUndone",
             {G(eGoal::EG_ITEMS_BURNING, 2, kCrate)},
             0,
             {{0, {}, {{kCrate, 2}}, kWon}, {0, {{kCrate, 1}}, {{kCrate, 1}}, kOpen}}},
        Case{"ABurningCountOnceTooHighFailsForGood",
             {G(eGoal::EG_ITEMS_BURNING, 2, kCrate)},
             0,
             {{0, {}, {{kCrate, 3}}, kOpen}, {0, {}, {{kCrate, 2}}, kLost}}},
        Case{"EveryGoalMustHold",
             {G(eGoal::EG_ITEMS_BURNED, 2, kCrate), G(eGoal::EG_ITEMS_BURNED, 0, kBomb)},
             0,
             {{0, {{kCrate, 2}}, {}, kOpen}, {0, {{kCrate, 2}, {kBomb, 2}}, {}, kWon}}},
        Case{"ABrokenIntactGoalFailsEvenWhenTheOthersHold",
             {G(eGoal::EG_ITEMS_BURNED, 0, kBomb), G(eGoal::EG_ITEMS_INTACT, 0, kCrate)},
             0,
             {{0, {{kBomb, 2}, {kCrate, 1}}, {}, kLost}}},
        Case{"TheBudgetIsNoGoal", {}, 3, {{3, {}, {}, kOpen}}},
        Case{"TheBudgetDoesNotHoldBackAWin", {G(eGoal::EG_ITEMS_BURNED, 1, kCrate)}, 2, {{2, {{kCrate, 1}}, {}, kWon}}},
        Case{"AMoveGoalInTheListIsIgnored", {G(eGoal::EG_MOVE_COUNT, 2, kCrate)}, 0, {{2, {}, {}, kOpen}}},
        Case{"ABurnedGoalOfAnAbsentKindIsDropped",
             {G(eGoal::EG_ITEMS_BURNED, 1, eTile::ET_ROCK), G(eGoal::EG_ITEMS_BURNED, 1, kBomb)},
             0,
             {{0, {{kBomb, 1}}, {}, kWon}}},
        Case{"AnIntactGoalOfAnAbsentKindStaysAndStartsDone",
             {G(eGoal::EG_ITEMS_INTACT, 0, eTile::ET_ROCK)},
             0,
             {{0, {}, {}, kWon}}},
        Case{"AGoalOnGroundCountsTheGroundLayer",
             {G(eGoal::EG_ITEMS_BURNED, 0, eTile::ET_DRY_GRASS)},
             0,
             {{0, {{eTile::ET_DRY_GRASS, 1}}, {}, kOpen}, {0, {{eTile::ET_DRY_GRASS, 2}}, {}, kWon}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoalMoves, TheBudgetRunsOutAtTheEvaluationThatCountsTheLastMove) {
    GoalEvaluator goals(Board({G(eGoal::EG_ITEMS_BURNED, 1, kCrate)}, 2));
    EXPECT_TRUE(goals.MovesAvailable());
    goals.Evaluate(1, {}, {});
    EXPECT_TRUE(goals.MovesAvailable());
    goals.Evaluate(2, {}, {});
    EXPECT_FALSE(goals.MovesAvailable());
    EXPECT_TRUE(GoalEvaluator(Board({G(eGoal::EG_ITEMS_BURNED, 1, kCrate)})).MovesAvailable()) << "no budget";
}

TEST(GoalCounts, AFailureStopsTheEvaluationAndLeavesLaterCountersUncounted) {
    GoalEvaluator goals(Board({G(eGoal::EG_ITEMS_INTACT, 0, kBomb), G(eGoal::EG_ITEMS_BURNED, 0, kCrate)}, 3));
    ASSERT_EQ(goals.counters().size(), 3u);
    EXPECT_EQ(goals.Evaluate(1, {{kBomb, 1}, {kCrate, 2}}, {}), kLost);
    EXPECT_TRUE(goals.WasCounted(0));
    EXPECT_TRUE(goals.WasCounted(1));
    EXPECT_FALSE(goals.WasCounted(2));
    EXPECT_EQ(goals.counters()[2].count, 0);
    // A kind never counted leaves its counter as it was.
    EXPECT_EQ(GoalEvaluator(Board({G(eGoal::EG_ITEMS_BURNED, 0, kCrate)})).Evaluate(0, {{kBomb, 1}}, {}), kOpen);
}

} // namespace
