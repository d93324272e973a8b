// The campaign file and the developer list loaded by label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "data/TileDatabase.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "game/LevelDatabase.h"
#include "game/MasterLevelDatabase.h"
#include "tests/support/TempDataFolder.h"

namespace {

// Checks two loaders against small made-up level files. The campaign half hands
// MasterLevelDatabase a list as text plus a reader that looks level files up in a map, so it needs
// no disk; its refusal cases run on the same fixture. The label half writes real files into a
// temporary folder, points the engine's resource root there and lets LevelDatabase sort what the
// label names into rated, test and reference lists. Both halves capture the log, because refusals
// and counts are checked by their messages.
std::string LevelText(const std::string& id) { return "uniqueID: " + id + "\nsize: 2 1\nrated: true\n"; }

class MasterLevelDatabaseTest : public ::testing::Test {
protected:
    bool Load(const std::string& list) {
        // The list's path is passed only as a name: it comes back as the prefix of the expected
        // errors, while the text itself is the argument. Loading into the same member each time
        // lets a test see what a second load does to the first one's result.
        return MasterLevelDatabase::LoadFromText(
            list, "levels/Campaign.json", defs,
            [this](std::string_view name, std::string& text) {
                auto it = files.find(std::string(name));
                // A path absent from the map counts as an unreadable file, which is how the
                // MissingLevel case gets its "cannot read level" error for levels/None.txt.
                if (it == files.end()) return false;
                text = it->second;
                return true;
            },
            campaign);
    }

    TileDatabase defs;
    // SameAsA.txt has its own path but A's uniqueID, and Bad.txt has no uniqueID at all, so each
    // is refused for its content and not for its name.
    std::map<std::string, std::string> files = {{"levels/A.txt", LevelText("A")},
                                                {"levels/B.txt", LevelText("B")},
                                                {"levels/SameAsA.txt", LevelText("A")},
                                                {"levels/Bad.txt", "size: 2 1\n"}};
    MasterLevelDatabase campaign;
    engine::LogCapture log;
};

TEST_F(MasterLevelDatabaseTest, ReadsTheLevelsInPlayOrder) {
    // B is listed before A, so the checks below would fail if the levels were sorted by name. The
    // leading comment line must be accepted too.
    ASSERT_TRUE(Load(R"(// the campaign
        {"masterLevels": ["levels/B.txt", "levels/A.txt"]})"));
    ASSERT_EQ(campaign.masterLevels.size(), 2u);
    EXPECT_EQ(campaign.masterLevels[0]->uniqueID, "B");
    EXPECT_EQ(campaign.masterLevels[1]->assetName, "levels/A.txt");
    EXPECT_EQ(campaign.GetLevel("A"), campaign.masterLevels[1]);
    EXPECT_EQ(campaign.GetLevel("C"), nullptr);
    // An empty list is valid, and a successful load replaces the two levels from before instead of
    // adding to them.
    EXPECT_TRUE(Load(R"({"masterLevels": []})"));
    EXPECT_TRUE(campaign.masterLevels.empty());
}

struct BadList {
    const char* name;
    const char* text;
    const char* error;
};
// GoogleTest finds this by its name and prints the case's name instead of the bytes of its three
// pointers.
void PrintTo(const BadList& c, std::ostream* os) { *os << c.name; }

class BadListTest : public MasterLevelDatabaseTest, public ::testing::WithParamInterface<BadList> {};

TEST_P(BadListTest, RefusesTheWholeCampaign) {
    // A good list goes in first so that a refused one has something to damage; the size check at
    // the end expects that one level still there.
    ASSERT_TRUE(Load(R"({"masterLevels": ["levels/A.txt"]})"));
    EXPECT_FALSE(Load(GetParam().text));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error)) << GetParam().text;
    ASSERT_EQ(campaign.masterLevels.size(), 1u) << "left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BadListTest,
    ::testing::Values(
        BadList{"Missing", "{}", "levels/Campaign.json:1: \"masterLevels\" is missing"},
        BadList{"NotAList", R"({"masterLevels": "levels/A.txt"})", "levels/Campaign.json:1:"},
        BadList{"UnknownKey", R"({"masterLevels": [], "levels": []})", "levels/Campaign.json:1:"},
        BadList{"Unsafe", "{\"masterLevels\": [\n\"../A.txt\"]}",
                "levels/Campaign.json:2: \"../A.txt\" is not a safe asset name"},
        BadList{"Twice", "{\"masterLevels\": [\"levels/A.txt\",\n\"levels/A.txt\"]}",
                "levels/Campaign.json:2: level \"levels/A.txt\" is listed twice"},
        BadList{"SameUniqueID", "{\"masterLevels\": [\"levels/A.txt\",\n\"levels/SameAsA.txt\"]}",
                "levels/Campaign.json:2: level \"levels/SameAsA.txt\" is refused"},
        BadList{"RefusedLevel", R"({"masterLevels": ["levels/Bad.txt"]})", "level \"levels/Bad.txt\" is refused"},
        BadList{"MissingLevel", R"({"masterLevels": ["levels/None.txt"]})", "cannot read level \"levels/None.txt\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A labelled asset folder of its own for each test (the fresh data folder serves as one).
class LevelDatabaseTest : public TempDataFolder {
protected:
    void SetUp() override {
        // The base goes first because the lines below write into its folder.
        TempDataFolder::SetUp();
        std::filesystem::create_directories(dir / "levels");
        // TL_B stands before TL_A here, and the sorting test expects B, A: each list keeps the
        // label's order. Five files are named, but Broken.txt has no uniqueID, which leaves the 4
        // levels the log reports.
        Write("labels.json", R"({"dev": ["levels/TL__ref.txt", "levels/TL_B.txt", "levels/Broken.txt",
                                         "levels/TL_A.txt", "levels/TL_rated.txt"]})");
        // This text says rated: true just like TL_rated.txt, yet the level is expected among the
        // reference levels only, so the rated flag alone does not choose the list.
        Write("levels/TL__ref.txt", LevelText("ref"));
        Write("levels/TL_B.txt", "uniqueID: B\nsize: 1 1\n");
        Write("levels/Broken.txt", "size: 1 1\n");
        Write("levels/TL_A.txt", "uniqueID: A\nsize: 1 1\n");
        Write("levels/TL_rated.txt", LevelText("rated"));
        engine::Resources::SetRoot(dir);
        database.levelsLabel = "dev";
        database.tileDefs = std::make_shared<TileDatabase>();
    }
    void TearDown() override {
        // The resource root is global state, so it is reset before the base cleans up, or later
        // tests would inherit this test's folder.
        engine::Resources::Reset();
        TempDataFolder::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next line runs. It creates no folders, hence the create_directories call in SetUp.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<TileLevelDef>>& list) {
        std::vector<std::string> ids;
        for (const auto& level : list) ids.push_back(level->uniqueID);
        return ids;
    }

    LevelDatabase database;
    engine::LogCapture log;
};

TEST_F(LevelDatabaseTest, SortsTheLabelledLevelsBeforeTheCallbackReturns) {
    int filled = 0;
    database.FillDatabase([&] { ++filled; }, false);
    // No frame or wait stands between the call and this check, so the callback must have run
    // inside FillDatabase.
    EXPECT_EQ(filled, 1) << "the fill waits for its load";
    EXPECT_FALSE(database.loading);
    EXPECT_EQ(Ids(database.levels), (std::vector<std::string>{"rated"}));
    EXPECT_EQ(Ids(database.testLevels), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Ids(database.refLevels), (std::vector<std::string>{"ref"}));
    EXPECT_TRUE(log.Contains("Found 4 levels"));
    EXPECT_TRUE(log.Contains("Rated levels: 1, test levels: 2"));

    // A null callback is allowed. Without the clearing, the two test levels would be counted twice
    // and make 4.
    database.FillDatabase(nullptr, true); // a refill starts from empty lists
    EXPECT_EQ(database.testLevels.size(), 2u);
}

TEST_F(LevelDatabaseTest, AFillDuringAnotherIsIgnoredUnlessForced) {
    // Set by hand to stand for a fill under way, since a real one is finished by the time its call
    // returns. The unforced call then drops its callback altogether, while the forced one runs it,
    // giving 0 and then 1.
    database.loading = true;
    int filled = 0;
    database.FillDatabase([&] { ++filled; }, false);
    EXPECT_EQ(filled, 0);
    database.FillDatabase([&] { ++filled; }, true);
    EXPECT_EQ(filled, 1);
}

TEST_F(LevelDatabaseTest, AnUnknownLabelGivesAnEmptyList) {
    database.levelsLabel = "nothing";
    int filled = 0;
    database.FillDatabase([&] { ++filled; }, false);
    // The callback still comes when nothing is found, so a caller that waits for it goes on.
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(database.levels.empty() && database.testLevels.empty() && database.refLevels.empty());
    EXPECT_FALSE(database.loading);
}

} // namespace
