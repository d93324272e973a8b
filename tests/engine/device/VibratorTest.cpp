/*
 * Sends requests to the vibrator and reads them back from its record and the log. Durations out of
 * range are clamped and still recorded, while malformed patterns are refused, logged as an error
 * and left out. The record is static and shared, so the fixture empties it around each test.
 */
#include "engine/device/Vibrator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"

namespace {

using engine::Vibrator;
using Kind = Vibrator::Request::Kind;

class VibratorTest : public ::testing::Test {
protected:
    void SetUp() override { Vibrator::ClearRecord(); }
    void TearDown() override { Vibrator::ClearRecord(); }
    engine::LogCapture log;
};

TEST_F(VibratorTest, DurationsAndPatternsAreRecordedClampedAndLogged) {
    Vibrator::Vibrate(250);
    Vibrator::Vibrate(-5);
    Vibrator::Vibrate(Vibrator::kMaxMilliseconds * 100);
    const std::vector<std::int64_t> pattern = {0, 150, -3, 99999};
    ASSERT_TRUE(Vibrator::Vibrate(pattern, 1));
    Vibrator::Cancel();

    const auto& record = Vibrator::Record();
    ASSERT_EQ(record.size(), 5u);
    // A single duration is recorded as a pattern of one entry, oldest request first; -5 becomes 0,
    // and anything above the maximum becomes the maximum.
    EXPECT_EQ(record[0].pattern, (std::vector<std::int64_t>{250}));
    EXPECT_EQ(record[1].pattern, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(record[2].pattern, (std::vector<std::int64_t>{Vibrator::kMaxMilliseconds}));
    EXPECT_EQ(record[3].kind, Kind::Pattern);
    EXPECT_EQ(record[3].pattern, (std::vector<std::int64_t>{0, 150, 0, Vibrator::kMaxMilliseconds}));
    // The repeat is an index into the pattern, kept as given.
    EXPECT_EQ(record[3].repeat, 1);
    EXPECT_EQ(record[4].kind, Kind::Cancel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "vibrator: 250 ms"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "vibrator: pattern [0, 150, 0, 10000] repeat 1"));
}

TEST_F(VibratorTest, PatternsOutsideTheMotorsRulesAreRefused) {
    const std::vector<std::int64_t> two = {0, 100};
    // One entry over the limit, each of them a valid duration, so only the length can be the
    // reason for refusal.
    const std::vector<std::int64_t> tooLong(Vibrator::kMaxPatternLength + 1, 10);
    struct Case {
        const char* name;
        std::vector<std::int64_t> pattern;
        int repeat;
    };
    // The pattern of two has indices 0 and 1, so 2 is the first one outside. The empty and
    // overlong cases repeat with -1, which is itself allowed.
    const Case cases[] = {
        {"empty", {}, -1}, {"repeat past the end", two, 2}, {"repeat below -1", two, -2}, {"too long", tooLong, -1}};
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_FALSE(Vibrator::Vibrate(c.pattern, c.repeat)) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;
    }
    EXPECT_TRUE(Vibrator::Record().empty());
    EXPECT_TRUE(Vibrator::Vibrate(two, 1)); // the last index is allowed
}

TEST_F(VibratorTest, RecordKeepsTheLatestRequestsOnly) {
    for (int i = 0; i < static_cast<int>(Vibrator::kRecordLength) + 5; ++i) Vibrator::Vibrate(i);
    ASSERT_EQ(Vibrator::Record().size(), Vibrator::kRecordLength);
    // The durations count up from 0 and five more are sent than fit, so 0 to 4 drop out and 5 is
    // the oldest left.
    EXPECT_EQ(Vibrator::Record().front().pattern[0], 5);
}

TEST_F(VibratorTest, HasVibratorCanBeOverridden) {
    EXPECT_TRUE(Vibrator::HasVibrator());
    Vibrator::SetHasVibratorOverride(false);
    EXPECT_FALSE(Vibrator::HasVibrator());
    // TearDown clears only the record, so the test has to lift the override itself.
    Vibrator::SetHasVibratorOverride(std::nullopt);
    EXPECT_TRUE(Vibrator::HasVibrator());
}

} // namespace
