// The analytics client: asynchronous start, the queue before and after collection, ordered typed
// parameters, and what a failing sink leaves.
#include "engine/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/JsonLinesFile.h"
#include "engine/base/EngineState.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::Analytics;
using engine::AnalyticsEvent;

using analyticstest::MemorySink;

// Feeds events to a client whose sink keeps its lines in memory, and reads them back as JSON. An
// event is queued when recorded and reaches the sink on a flush once collection has started, while
// initialisation finishes only in a later frame. The tests therefore move the clock by hand with
// NextFrame. The sink's lines and its failure switch are shared state, so both are used under
// their mutex. Two further tests use a client without a given sink and look at the data folder.
class AnalyticsTest : public ::testing::Test {
protected:
    std::vector<nlohmann::ordered_json> Lines() {
        std::lock_guard lock(shared.mutex);
        std::vector<nlohmann::ordered_json> out;
        // The ordered kind of JSON keeps keys as they stand in the line. The plain kind would sort
        // them and hide their order.
        for (const std::string& line : shared.lines) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
    void NextFrame() { engine::Time::BeginFrame(1.0f / 60); }

    engine::EngineState engine; // this test's own clock

    engine::LogCapture log;
    MemorySink::Lines shared;
    // Declared last, so it is destroyed first: a client writes what it still holds as it goes, and
    // the sink's lines and the log must exist until then.
    Analytics client{std::make_unique<MemorySink>(shared)};
};

TEST_F(AnalyticsTest, EventsWaitUntilCollectionStartsAndKeepTheirParameterOrder) {
    EXPECT_EQ(Analytics::Current(), &client);
    EXPECT_EQ(client.State(), Analytics::InitState::NotStarted);
    client.Initialise({"production"});
    AnalyticsEvent clear("LevelClear");
    clear.Add("LevelID", "L7").Add("LevelIndex", 4).Add("Tries", 3);
    ASSERT_TRUE(client.RecordEvent(clear));
    EXPECT_TRUE(client.Flush()); // nothing to do before collection: nothing is written
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(client.QueuedCount(), 1u);
    EXPECT_EQ(client.State(), Analytics::InitState::Pending); // not in the frame it was asked for

    NextFrame();
    ASSERT_EQ(client.State(), Analytics::InitState::Succeeded);
    // Set after the event was recorded, and yet the line below carries it, so an event waiting in
    // the queue does not need the user to be known beforehand.
    client.SetExternalUserId("ANON1.2");
    client.StartDataCollection();
    ASSERT_TRUE(client.Flush());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "LevelClear");
    EXPECT_EQ(lines[0]["userId"], "ANON1.2");
    EXPECT_EQ(lines[0]["environment"], "production");
    // Numbers stay numbers in the line, while only the text value is quoted.
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"LevelID":"L7","LevelIndex":4,"Tries":3})");
    EXPECT_EQ(client.QueuedCount(), 0u);
}

TEST_F(AnalyticsTest, InvalidUtf8IsReplacedAndTheEventKept) {
    client.StartDataCollection();
    AnalyticsEvent odd("LevelClear");
    odd.Add("LevelID", std::string("bad\xff\xfe") + "id");
    client.RecordEvent(odd);
    ASSERT_TRUE(client.Flush());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The bytes ff and fe never occur in UTF-8. Each one becomes its own replacement character, ef
    // bf bd, so two of them stand between the parts.
    EXPECT_EQ(lines[0]["parameters"]["LevelID"], "bad\xEF\xBF\xBD\xEF\xBF\xBDid");
}

TEST_F(AnalyticsTest, TheQueueIsBoundedAndKeepsTheEarliestEvents) {
    // Ten more than the queue holds. The newest are turned away, so the numbers 0 to kQueueLimit -
    // 1 remain, in order.
    for (std::size_t i = 0; i < Analytics::kQueueLimit + 10; ++i)
        client.RecordEvent(AnalyticsEvent("E").Add("n", static_cast<std::int64_t>(i)));
    EXPECT_EQ(client.QueuedCount(), Analytics::kQueueLimit);
    EXPECT_EQ(client.DroppedCount(), 10u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1); // once, not per dropped event
    client.StartDataCollection();
    ASSERT_TRUE(client.Flush());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), Analytics::kQueueLimit);
    EXPECT_EQ(lines.front()["parameters"]["n"], 0);
    EXPECT_EQ(lines.back()["parameters"]["n"], Analytics::kQueueLimit - 1);
}

// One error line for a run of failed writes, however many tries it takes; another once a write has worked.
TEST_F(AnalyticsTest, AFailedWriteKeepsTheEventsForTheNextTryAndIsLoggedOnce) {
    // Sets whether the sink refuses what it is given.
    const auto failing = [&](bool fail) {
        std::lock_guard lock(shared.mutex);
        shared.fail = fail;
    };
    failing(true);
    client.StartDataCollection();
    for (int i = 0; i < 3; ++i) {
        client.RecordEvent(AnalyticsEvent("LevelRating"));
        EXPECT_FALSE(client.Flush());
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "analytics: disk full"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Each round adds one event and its flush fails, so none of the three may be lost or written
    // in part.
    EXPECT_EQ(client.QueuedCount(), 3u);
    failing(false);
    // This success writes all three at once and also ends the run of failures, so the next failure
    // is logged anew.
    EXPECT_TRUE(client.Flush());
    ASSERT_EQ(Lines().size(), 3u);

    failing(true);
    client.RecordEvent(AnalyticsEvent("LevelRating"));
    EXPECT_FALSE(client.Flush());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(AnalyticsTest, AnInitialisationWithoutEnvironmentFailsAndIsLogged) {
    client.Initialise({""});
    NextFrame();
    // The failure too shows only in the next frame, as success does.
    EXPECT_EQ(client.State(), Analytics::InitState::Failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "initialisation failed"));
}

using AnalyticsFileTest = TempDataFolder;

TEST_F(AnalyticsFileTest, WithoutASinkEventsGoToTheDataFolderAsJsonLines) {
    {
        Analytics client;
        client.RecordEvent(AnalyticsEvent("LevelClear").Add("LevelID", "A"));
        client.StartDataCollection();
        client.RecordEvent(AnalyticsEvent("LevelClear").Add("LevelID", "B"));
    } // the client writes what it holds as it goes
    std::vector<std::string> lines;
    ASSERT_TRUE(engine::JsonLinesFile::ReadLines(dir / engine::JsonLinesFile::kFileName, lines));
    // Event A was recorded before collection started and B after it. Both are in the file, A
    // first.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"]["LevelID"], "B");
}

TEST_F(AnalyticsFileTest, EventsNeverCollectedAreNotWritten) {
    {
        Analytics client;
        client.Initialise({"production"});
        client.RecordEvent(AnalyticsEvent("LevelClear"));
    }
    // Initialising does not start collection. The waiting event is dropped with the client, and
    // not even an empty file is made.
    EXPECT_FALSE(std::filesystem::exists(dir / engine::JsonLinesFile::kFileName));
}

} // namespace
