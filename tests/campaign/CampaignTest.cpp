// The shipped campaign: its list, and every level played headless from its solution through the level runner,
// judged by the game's goal evaluator and compared with its golden replay.
#include <gtest/gtest.h>

#include <set>

#include "app/LevelRunner.h"
#include "data/TileDatabase.h"
#include "data/TileLevelFile.h"
#include "engine/resources/Resources.h"
#include "tests/support/CampaignFiles.h"

namespace {

using nlohmann::json;
using eTile = TileDef::eTile;
using L = TileDefCell::eCellType;

constexpr int kTutorials = 7; // pushing, burning, walls, sparks, bombs, rockets, the move budget

using campaign::CampaignLevels;
using campaign::kSolutions;
using campaign::Solution;
using campaign::SolutionOf;

// The runner's answer: the goal evaluator's, at the moment play ended.
std::string GoalState(const json& outcome) { return outcome["goals"].value("state", std::string()); }

std::shared_ptr<TileLevelDef> LoadLevel(const std::string& name) {
    static TileDatabase db;
    static const bool loaded = TileDatabase::Load("tiles/TileDatabase.json", db);
    auto level = std::make_shared<TileLevelDef>();
    if (!loaded || !TileLevelFile::Load(name, db, *level)) return nullptr;
    return level;
}

json Play(const std::string& level, const std::string& script) {
    LevelRunner::Options options;
    options.level = level;
    std::string error;
    json outcome;
    EXPECT_TRUE(LevelRunner::ParseMoves(script, options.moves, error)) << error;
    EXPECT_TRUE(LevelRunner::Run(options, outcome, error)) << error;
    return outcome;
}

TEST(CampaignList, HoldsTwentyFourLevelsTutorialsFirstEachWithAPermanentIdAndASolution) {
    const std::vector<std::string> names = CampaignLevels();
    ASSERT_GE(names.size(), 24u);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        std::shared_ptr<TileLevelDef> level = LoadLevel(names[i]);
        ASSERT_TRUE(level) << "refused";
        EXPECT_TRUE(ids.insert(level->uniqueID).second) << "repeats the id " << level->uniqueID;
        EXPECT_EQ(level->IsTutorialLevel(), i < kTutorials);
        EXPECT_FALSE(level->IsRefLevel());
        EXPECT_TRUE(level->rated);
        EXPECT_FALSE(level->goals.empty());
        EXPECT_GE(std::min(level->width, level->depth), 5);
        EXPECT_LE(std::max(level->width, level->depth), 9);
        EXPECT_FALSE(Solution(names[i]).empty()) << "has no solution";
    }
    // The drag hints of the first and fourth levels point at a cardboard box.
    for (std::size_t i : {0u, 3u}) {
        std::shared_ptr<TileLevelDef> level = LoadLevel(names[i]);
        ASSERT_TRUE(level);
        EXPECT_GT(level->CountTileType(eTile::ET_CARDBOARD_BOX, L::C_ITEM), 0) << names[i];
    }
}

TEST(CampaignList, SolvesOnlyItsOwnLevels) {
    const std::vector<std::string> names = CampaignLevels();
    const std::set<std::string> campaign(names.begin(), names.end());
    json solutions;
    ASSERT_TRUE(engine::Resources::LoadJson(kSolutions, solutions));
    for (const auto& [level, script] : solutions.items()) EXPECT_TRUE(campaign.count(level)) << level;
}

class CampaignLevel : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        level = LoadLevel(GetParam());
        ASSERT_TRUE(level) << "refused";
    }
    std::shared_ptr<TileLevelDef> level;
};

TEST_P(CampaignLevel, IsWonByItsSolutionWithinItsBudget) {
    const json outcome = Play(GetParam(), Solution(GetParam()));
    for (const json& move : outcome["moves"]) EXPECT_EQ(move["result"], "ETMF_SUCCESS") << move.dump();
    if (level->moves > 0) {
        EXPECT_LE(outcome["moveCount"].get<int>(), level->moves);
    }
    EXPECT_EQ(GoalState(outcome), "EGS_COMPLETED") << outcome.dump();
}

// A change of any rule shows here by the level's name; when the change is meant, the new values go into the
// level's entry in solutions.json.
TEST_P(CampaignLevel, EndsInItsGoldenReplay) {
    const campaign::SolutionEntry solution = SolutionOf(GetParam());
    const json outcome = Play(GetParam(), solution.moves);
    const json replay = {{"moves", solution.moves}, {"steps", outcome["steps"]}, {"digest", outcome["digest"]}};
    EXPECT_EQ(outcome["steps"].get<int>(), solution.steps) << "new golden replay: " << replay.dump();
    EXPECT_EQ(outcome["digest"].get<std::string>(), solution.digest) << "new golden replay: " << replay.dump();
}

TEST_P(CampaignLevel, GoesQuietAfterItsLastMoveAndIsNotWonWithoutMoves) {
    const json solved = Play(GetParam(), Solution(GetParam()));
    EXPECT_TRUE(solved["quiet"].get<bool>()) << "still changing after " << solved["steps"] << " steps";

    const json untouched = Play(GetParam(), "");
    EXPECT_TRUE(untouched["quiet"].get<bool>());
    EXPECT_NE(GoalState(untouched), "EGS_COMPLETED") << untouched.dump();
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    // "levels/campaign/TL_TUT_01_Push.txt" -> "TL_TUT_01_Push"
    std::string name = info.param.substr(info.param.rfind('/') + 1);
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Shipped, CampaignLevel, ::testing::ValuesIn(CampaignLevels()), TestName);

} // namespace
