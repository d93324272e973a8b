// The game's analytics events: the client's start-up, consent, and the three events as the game sends
// them, down to the lines in the player's data folder.
#include "services/AnalyticsIntegration.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/JsonLinesFile.h"
#include "engine/device/Device.h"
#include "game/LevelManager.h"
#include "game/SaveData.h"
#include "services/AnalyticsIntegrationOLD.h"
#include "services/RegisterServiceTypes.h"
#include "tests/support/MainSceneGame.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::Analytics;

// Runs the analytics client against a temporary data folder, first in a bare scene and then in the
// shipped main scene, and checks what is collected, held back or written. No test hands the client
// to the integration: it has to exist before the frame in which the component starts. Start-up
// then takes further frames, events queue until it is done, and after a Flush FileLines reads back
// what reached the file. The old integration is checked for its single instance and for the event
// it prepares.
std::vector<nlohmann::ordered_json> FileLines(const std::filesystem::path& dir) {
    std::vector<std::string> lines;
    // EXPECT, because ASSERT cannot be used in a function that returns a value. After a failed
    // read the code goes on, so the caller has to check the number of lines.
    EXPECT_TRUE(engine::JsonLinesFile::ReadLines(dir / engine::JsonLinesFile::kFileName, lines));
    std::vector<nlohmann::ordered_json> out;
    for (const std::string& line : lines) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

class AnalyticsStartTest : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        RegisterServiceTypes();
    }
    AnalyticsIntegration* Place(bool requireConsent) {
        world().SetActiveScene(world().CreateScene("S"));
        engine::GameObject* obj = engine::GameObject::Create("Analytics");
        auto* analytics = obj->AddComponent<AnalyticsIntegration>();
        // Set after AddComponent but still in time, as the start-up begins in Start, on the next
        // frame.
        analytics->requireConsent = requireConsent;
        return analytics;
    }
    // Frames until the client has started (or the limit); the start runs on the client's own thread.
    void RunUntilReady(Analytics& client, bool wantCollecting) {
        // Gives up silently after 2000 frames, so the caller has to check IsCollecting afterwards.
        for (int i = 0; i < 2000 && client.IsCollecting() != wantCollecting; ++i) app.RunFrame(1.0f / 60);
    }
    engine::World& world() { return app.world(); }

    engine::App app{{.headless = true, .frameTime = 1.0f / 60, .frames = -1}};
};

TEST_F(AnalyticsStartTest, TheUserIdIsSetAndCollectionStartsOnlyOnceTheClientIsReady) {
    // A local of the test body, so it is gone before app, which belongs to the fixture.
    Analytics client;
    Place(false);
    app.RunFrame(1.0f / 60); // Start: the client's start-up begins
    EXPECT_EQ(client.ExternalUserId(), "");
    EXPECT_FALSE(client.IsCollecting());
    RunUntilReady(client, true);
    ASSERT_TRUE(client.IsCollecting());
    EXPECT_EQ(client.ExternalUserId(), "ANON" + engine::Device::AppVersion());
}

TEST_F(AnalyticsStartTest, WithConsentRequiredNothingIsCollectedOrWritten) {
    Analytics client;
    AnalyticsIntegration* analytics = Place(true);
    // Gives the start-up time to finish; IsInitialised below then shows that the missing consent,
    // not an unfinished start, keeps collection off.
    for (int i = 0; i < 60; ++i) app.RunFrame(1.0f / 60);
    analytics->RecordLevelProgressEvent("L1", 0, 1);
    EXPECT_TRUE(client.IsInitialised());
    EXPECT_FALSE(client.IsCollecting());
    EXPECT_EQ(client.ExternalUserId(), "");
    EXPECT_EQ(client.QueuedCount(), 1u); // waits in memory
    // A flush without collection must not even create the file.
    client.Flush();
    EXPECT_FALSE(std::filesystem::exists(dir / engine::JsonLinesFile::kFileName));
}

TEST_F(AnalyticsStartTest, WithoutAClientTheGameGoesOnAndSaysSoOnce) {
    engine::LogCapture log;
    AnalyticsIntegration* analytics = Place(false);
    app.RunFrame(1.0f / 60);
    analytics->RecordLevelRatingEvent("L1", 0, 2, 3);
    // The start and the rating call both find no client; one warning has to cover the two.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AnalyticsStartTest, TheOldIntegrationKeepsOneInstanceAndSendsNothing) {
    world().SetActiveScene(world().CreateScene("S"));
    engine::LogCapture log;
    auto* first = engine::GameObject::Create("Old")->AddComponent<AnalyticsIntegrationOLD>();
    auto* second = engine::GameObject::Create("Old2")->AddComponent<AnalyticsIntegrationOLD>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Singleton fail. Instance already exists: "));
    EXPECT_EQ(AnalyticsIntegrationOLD::sInst, second); // the newer one takes over
    // Both objects were created in scene S and have been moved to the same persistent scene.
    EXPECT_EQ(first->gameObject()->scene(), second->gameObject()->scene());
    EXPECT_TRUE(first->gameObject()->scene()->IsPersistent());

    // The event prepared describes the screen being left and the time spent there, so the first
    // call has nothing to tell and the second tells of Title.
    second->SetCurrentScreen("Title");
    EXPECT_TRUE(second->lastPrepared.parameters.empty()); // no previous screen yet
    second->SetCurrentScreen("Levels");
    ASSERT_EQ(second->lastPrepared.parameters.size(), 2u);
    EXPECT_EQ(second->lastPrepared.parameters[0].name, "ScreenName");
    EXPECT_EQ(std::get<std::string>(second->lastPrepared.parameters[0].value), "Title");
    EXPECT_EQ(second->lastPrepared.parameters[1].name, "ScreenTime");
    EXPECT_EQ(second->screensThisFrame.size(), 2u);
    app.RunFrame(1.0f / 60);
    EXPECT_TRUE(second->screensThisFrame.empty());

    // A duplicate going away leaves the kept instance reachable.
    engine::Destroy(first->gameObject());
    app.RunFrame(1.0f / 60);
    // An instance may clear sInst only when it is the one sInst points to; otherwise destroying
    // first would lose second here.
    EXPECT_EQ(AnalyticsIntegrationOLD::sInst, second);
    engine::Destroy(second->gameObject());
    app.RunFrame(1.0f / 60);
    EXPECT_EQ(AnalyticsIntegrationOLD::sInst, nullptr);
}

// The shipped main scene with a client writing to the data folder, as the executable runs it.
class AnalyticsInGame : public gametest::MainSceneGame {
protected:
    // Made before the scene loads, so that the integration finds it when it starts.
    void BeforeLoad() override { client = std::make_unique<Analytics>(); }
    void AfterGame() override { client.reset(); }
    std::unique_ptr<Analytics> client;
};

TEST_F(AnalyticsInGame, AClearASkipAndARatingLandAsLinesInTheDataFolder) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(SaveData::sInst && LevelManager::sInst && AnalyticsIntegration::sInst);
    ASSERT_GE(LevelManager::sInst->masterLevels.masterLevels.size(), 2u);
    const std::string first = LevelManager::sInst->masterLevels.masterLevels[0]->uniqueID;
    const std::string second = LevelManager::sInst->masterLevels.masterLevels[1]->uniqueID;
    SaveData& save = *SaveData::sInst;
    // Recorded before the client is ready: it waits and is not lost.
    save.IncrementLevelTries(first);
    save.IncrementLevelTries(first);
    save.IncrementLevelTries(first);
    // The three tries before this clear give the Tries 3 of its line; they send no event of their
    // own.
    save.SetLevelCompleted(first, 0);
    ASSERT_TRUE(RunUntil([&] { return client->IsCollecting(); }, 2000));
    save.SetLevelSkipped(second, 1);
    save.SetLevelRating(first, 0, 0, 0);  // left without a rating chosen
    save.SetLevelRating(second, 1, 2, 5); // difficulty, then fun
    AnalyticsIntegration::sInst->RecordEOGRatingEvent(3, 2, 1);
    ASSERT_TRUE(client->Flush());

    const auto lines = FileLines(dir);
    // Fatal on a mismatch, because the loop below indexes five lines.
    ASSERT_EQ(lines.size(), 5u);
    struct Want {
        const char* event;
        std::string parameters;
    };
    // In call order, so the clear recorded before collection began comes first. The ids are pasted
    // in unescaped, which works for ids without quotes or backslashes.
    const Want want[] = {
        {"LevelClear", R"({"LevelID":")" + first + R"(","LevelIndex":0,"Tries":3})"},
        {"LevelClear", R"({"LevelID":")" + second + R"(","LevelIndex":1,"Tries":0})"}, // a skip
        {"LevelRating", R"({"LevelID":")" + first + R"(","LevelIndex":0,"RatingDifficulty":0,"RatingFun":0})"},
        {"LevelRating", R"({"LevelID":")" + second + R"(","LevelIndex":1,"RatingDifficulty":2,"RatingFun":5})"},
        {"EOGRating", R"({"Visuals":3,"Gameplay":2,"PlayOnMobile":1})"},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i]["event"], want[i].event) << i;
        // Compares text, not values: ordered_json keeps the keys in the order of the file, so that
        // order is checked too.
        EXPECT_EQ(lines[i]["parameters"].dump(), want[i].parameters) << i;
        EXPECT_EQ(lines[i]["userId"], "ANON" + engine::Device::AppVersion()) << i;
    }
    EXPECT_EQ(Errors(), "");
}

} // namespace
