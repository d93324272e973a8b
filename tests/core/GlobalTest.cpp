/*
 * Runs the log, modulo, angle, rounding and random-text helpers of Global against expected
 * results, mostly from tables. The log tests share a fixture that sets the frame stamp, captures
 * the written lines and notes pause requests, then puts back the Global state they change. The
 * others need no fixture: they catch errors in a local LogCapture or seed the global generator so
 * that the draws repeat.
 */
#include "core/Global.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <vector>

#include "engine/base/EngineState.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/time/Time.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// The pause hook captures this fixture, so TearDown must take it off before the members it writes
// to are destroyed.
class GlobalLogTest : public ::testing::Test {
protected:
    engine::EngineState engine; // this test's own engine state
    void SetUp() override {
        // The expected lines carry the stamp [42], so this count and those strings change
        // together.
        for (int i = 0; i < 42; ++i) engine::Time::BeginFrame(0.016f);
        // Notes how many lines were already written each time a pause is requested.
        engine::Log::SetDebugPauseHook([this] { linesAtPause.push_back(static_cast<int>(log.entries.size())); });
    }
    void TearDown() override {
        engine::Log::SetDebugPauseHook(nullptr);
        // One test switches this off, and StartValues expects it on whatever ran before.
        Global::debugLogging = true;
        Global::debugPrint.clear();
    }

    LogCapture log;
    std::vector<int> linesAtPause;
};

TEST_F(GlobalLogTest, EachOperationWritesItsLineAtItsLevel) {
    struct Case {
        const char* name;
        std::function<void()> call;
        LogLevel level;
        const char* line;
        bool pauses;
    };
    const Case cases[] = {
        {"log", [] { Global::DebugLog("x"); }, LogLevel::Info, "[42] x", false},
        {"empty log keeps the stamp", [] { Global::DebugLog(""); }, LogLevel::Info, "[42] ", false},
        {"warning", [] { Global::DebugLogWarning("careful"); }, LogLevel::Warning, "[42] careful", false},
        {"error", [] { Global::DebugLogError("broken"); }, LogLevel::Error, "[42] broken", true},
        {"failed assert has no stamp", [] { Global::Assert(false, "Singleton fail"); }, LogLevel::Error,
         "Singleton fail", true},
        {"failed assert warning", [] { Global::AssertWarning(false, "odd"); }, LogLevel::Warning, "odd", false},
    };
    for (const Case& c : cases) {
        // Both records start empty for each row, so the single line and the 0 in linesAtPause
        // belong to this call alone.
        log.Clear();
        linesAtPause.clear();
        c.call();
        ASSERT_EQ(log.entries.size(), 1u) << c.name;
        EXPECT_EQ(log.entries[0].level, c.level) << c.name;
        EXPECT_EQ(log.entries[0].text, c.line) << c.name;
        // The pause is requested before the line is written.
        EXPECT_EQ(linesAtPause, c.pauses ? std::vector<int>{0} : std::vector<int>{}) << c.name;
    }
}

TEST_F(GlobalLogTest, NothingIsWrittenWhenConditionHoldsOrLoggingIsOff) {
    Global::Assert(true, "fine");
    Global::AssertWarning(true, "fine");
    // Above, the conditions hold with logging on; below, they fail with logging off, which must
    // also hold back the pause and the overlay text.
    Global::debugLogging = false;
    Global::DebugLog("x");
    Global::DebugLogWarning("x");
    Global::DebugLogError("x");
    Global::Assert(false, "x");
    Global::AssertWarning(false, "x");
    Global::DebugPrint("x");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(linesAtPause.empty());
    EXPECT_TRUE(Global::debugPrint.empty());
}

TEST_F(GlobalLogTest, DebugPrintGathersLinesForTheOverlay) {
    Global::DebugPrint("a");
    Global::DebugPrint("b");
    // The line break goes in front of each piece, so the text starts with one.
    EXPECT_EQ(Global::debugPrint, "\na\nb");
    EXPECT_TRUE(log.entries.empty());
}

TEST(GlobalSwitchTest, StartValues) {
    EXPECT_TRUE(Global::debugLogging);
    EXPECT_TRUE(Global::debugMode);
    EXPECT_FALSE(Global::debugDrawing);
}

TEST(GlobalMathTest, FullModOfInts) {
    struct Case {
        int x, mod, expected;
    };
    // The results are C++'s remainder with mod added once when it is negative: -1 % 5 is -1, plus
    // 5 gives 4. With a negative mod this moves further down: -5 % -3 is -2, plus -3 gives -5.
    // INT_MIN % -1 overflows in plain C++, so that row must not reach the bare operator.
    const Case cases[] = {
        {-1, 5, 4}, {10, 5, 0}, {7, 3, 1}, {5, -3, 2}, {-5, -3, -5}, {-6, 3, 0}, {INT_MIN, -1, 0}, {INT_MIN, 7, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(Global::FullMod(c.x, c.mod), c.expected) << c.x << " mod " << c.mod;
}

TEST(GlobalMathTest, FullModOfFloats) {
    struct Case {
        float x, mod, expected;
    };
    const Case cases[] = {
        {-7.5f, 360.0f, 352.5f}, {370.0f, 360.0f, 10.0f}, {-360.0f, 360.0f, 0.0f},
        {5.0f, -3.0f, 2.0f},     {-5.0f, -3.0f, -5.0f},   {0.25f, 1.0f, 0.25f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Global::FullMod(c.x, c.mod), c.expected) << c.x << " mod " << c.mod;
}

TEST(GlobalMathTest, FullModByZeroLogsAndGivesZero) {
    LogCapture log;
    EXPECT_EQ(Global::FullMod(7, 0), 0);
    EXPECT_EQ(Global::FullMod(7.5f, 0.0f), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(GlobalMathTest, AbsoluteAngle) {
    struct Case {
        engine::Vector2 a;
        float degrees;
    };
    // Angles run counterclockwise from the x axis and stay signed: straight down is -90, not 270.
    const Case cases[] = {
        {{0, 1}, 90.0f}, {{-1, 0}, 180.0f}, {{0, -1}, -90.0f}, {{1, 0}, 0.0f}, {{1, 1}, 45.0f}, {{-1, -1}, -135.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Global::AbsoluteAngle(c.a), c.degrees, 1e-4f) << c.a.x << ", " << c.a.y;
}

TEST(GlobalMathTest, Vector3RoundSendsHalvesToEven) {
    struct Case {
        engine::Vector3 v, expected;
    };
    // Adding a half and taking the floor would fail here: 0.49999997f + 0.5f rounds to 1, and
    // 16777215 + 0.5f rounds to 16777216.
    const Case cases[] = {
        {{2.5f, -2.5f, 3.5f}, {2, -2, 4}},
        {{0.49f, 1.5f, -1.51f}, {0, 2, -2}},
        {{0.5f, -0.5f, -3.5f}, {0, 0, -4}},
        {{0.49999997f, 7.0f, -0.49999997f}, {0, 7, 0}}, // just below a half stays down
        {{16777215.0f, -1e9f, 1.0e-30f}, {16777215.0f, -1e9f, 0}},
    };
    for (const Case& c : cases) {
        engine::Vector3 r = Global::Vector3Round(c.v);
        EXPECT_EQ(r, c.expected) << c.v.x << ", " << c.v.y << ", " << c.v.z;
    }
}

TEST(GlobalRandomTest, GetRandomStringDrawsFromTheGlobalGenerator) {
    const std::vector<std::string> names = {"a", "b", "c"};
    engine::Random::InitState(7);
    std::vector<std::string> drawn;
    for (int i = 0; i < 60; ++i) drawn.push_back(Global::GetRandomString(names));

    // The same seed gives the same indices through the generator's exclusive integer range.
    engine::Random::InitState(7);
    // The replay stays in step only if GetRandomString takes one draw per call, with the list's
    // size as the exclusive upper bound.
    for (const std::string& s : drawn) EXPECT_EQ(s, names[static_cast<std::size_t>(engine::Random::Range(0, 3))]);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u);
    EXPECT_EQ(Global::GetRandomString(std::vector<std::string>{"only"}), "only");
}

TEST(GlobalRandomTest, GetRandomStringOfNothingLogsAndGivesEmptyText) {
    LogCapture log;
    EXPECT_EQ(Global::GetRandomString({}), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(GlobalRandomTest, RandomStringListPicksOneTrimmedPiece) {
    struct Case {
        const char* source;
        std::set<std::string> pieces;
    };
    const Case cases[] = {
        {"a, b ,c", {"a", "b", "c"}},
        {"x,,y", {"x", "", "y"}},
        {"  solo  ", {"solo"}},
        {"\ttab\t, ", {"\ttab\t", ""}}, // only spaces are trimmed
        {"", {""}},
        {",", {""}},
    };
    engine::Random::InitState(11);
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // With at most three pieces, 200 draws leave practically no chance of missing one, so the
        // set shows every piece that can come out, empty ones included.
        for (int i = 0; i < 200; ++i) seen.insert(Global::RandomStringList(c.source, ','));
        EXPECT_EQ(seen, c.pieces) << c.source;
    }
}

} // namespace
