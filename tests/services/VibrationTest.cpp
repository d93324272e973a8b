// Every Vibrate form behind the player's switch, the eight patterns, and the e-mail link's escaping.
#include "core/Vibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/SerializeSystem.h"
#include "engine/base/EngineState.h"
#include "engine/base/Log.h"
#include "engine/device/Vibrator.h"
#include "services/SendEmail.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::Vibrator;
using ePattern = Vibration::ePattern;
using Kind = Vibrator::Request::Kind;

// Calls the forms of Vibration and reads back, from the record Vibrator keeps, what was asked of
// the motor. That record is static and outlives a test, so the fixture empties it before and after
// each one. The EngineState member gives each test a run of its own, in which the switch starts
// on. The mail link test at the end uses none of this.
class VibrationTest : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        Vibrator::ClearRecord();
    }
    void TearDown() override {
        Vibrator::ClearRecord();
        TempDataFolder::TearDown();
    }
    engine::LogCapture log;
    engine::EngineState run; // this test's run of the game
};

TEST_F(VibrationTest, EachFormAsksTheVibratorForItsDurationOrPattern) {
    Vibration::Vibrate();
    Vibration::Vibrate(1.5f);
    // 0.4 ms comes out as 0 and is still passed on, not dropped.
    Vibration::Vibrate(0.0004f);
    Vibration::Vibrate(ePattern::EP_BAD, false);
    Vibration::Vibrate(ePattern::EP_QUICK_DOUBLE, true);
    Vibration::Cancel();
    const auto& record = Vibrator::Record();
    ASSERT_EQ(record.size(), 6u);
    EXPECT_EQ(record[0].pattern, (std::vector<std::int64_t>{250}));
    EXPECT_EQ(record[1].pattern, (std::vector<std::int64_t>{1500}));
    EXPECT_EQ(record[2].pattern, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(record[3].pattern, (std::vector<std::int64_t>{0, 200, 300, 200, 300, 200, 300, 1000}));
    EXPECT_EQ(record[3].repeat, -1);
    EXPECT_EQ(record[4].pattern, (std::vector<std::int64_t>{0, 150, 350, 150}));
    EXPECT_EQ(record[4].repeat, 0); // repeats from its start until cancelled
    EXPECT_EQ(record[5].kind, Kind::Cancel);
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>>>> VIBRATE <<<<<<<<<<<<<<"));
}

TEST_F(VibrationTest, TheEightPatternsAreTheAndroidConventionsOffOnTimes) {
    // The first number is the wait before the motor starts; on and off times then alternate. The
    // last three patterns add up to 1000 each, so on repeat they beat once a second, as with 150
    // on and 850 off.
    const std::vector<std::vector<std::int64_t>> want = {
        {0, 150},      {0, 500},      {0, 1000},    {0, 150, 350, 150}, {0, 200, 300, 200, 300, 200, 300, 1000},
        {0, 150, 850}, {0, 400, 600}, {0, 700, 300}};
    // Indexes want up to EP_COUNT, so a new pattern needs a row there as well.
    for (int i = 0; i < static_cast<int>(ePattern::EP_COUNT); ++i)
        EXPECT_EQ(Vibration::Pattern(static_cast<ePattern>(i)), want[static_cast<std::size_t>(i)]) << i;
}

TEST_F(VibrationTest, WithTheSwitchOffOnlyTheRawFormsReachTheMotor) {
    Vibration::SetUseVibration(false);
    // Drops anything the switch change logged, so that the check below sees the four calls alone.
    log.Clear();
    Vibration::Vibrate();
    Vibration::Vibrate(1.0f);
    Vibration::Vibrate(ePattern::EP_LONG, false);
    const std::vector<std::int64_t> pattern = {0, 100};
    Vibration::Vibrate(pattern, -1);
    EXPECT_TRUE(Vibrator::Record().empty());
    EXPECT_TRUE(log.entries.empty()) << "nothing is logged either";
    // std::int64_t selects the raw form, which does not ask the switch; the float form above does.
    Vibration::Vibrate(std::int64_t{40});
    // Gets through too, so a repeating pattern can be stopped with the switch off.
    Vibration::Cancel();
    EXPECT_EQ(Vibrator::Record().size(), 2u);
}

TEST_F(VibrationTest, PatternsAndRepeatIndicesOutsideTheirRangesAreRefused) {
    // The patterns run from 0 to 7, so 8 and -1 lie just outside at either end.
    Vibration::Vibrate(static_cast<ePattern>(8), false);
    Vibration::Vibrate(static_cast<ePattern>(-1), true);
    const std::vector<std::int64_t> pattern = {0, 100, 50};
    // With three entries the repeat index may be -1 to 2: 3 and -2 are refused, and 2 is taken
    // further down.
    Vibration::Vibrate(pattern, 3);
    Vibration::Vibrate(pattern, -2);
    EXPECT_TRUE(Vibrator::Record().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    Vibration::Vibrate(pattern, 2);
    EXPECT_EQ(Vibrator::Record().size(), 1u);
}

TEST_F(VibrationTest, TheSwitchLivesInMemoryAndIsOnAtEveryStart) {
    EXPECT_TRUE(Vibration::UseVibration()); // on at a first start
    Vibration::SetUseVibration(false);
    SerializeSystem::Serialize(true);
    EXPECT_FALSE(Vibration::UseVibration()) << "the choice lasts for the run";
    // Getting the default back shows that the key is absent.
    EXPECT_EQ(SerializeSystem::Store().GetString("UseVibration", "none"), "none") << "the store keeps no value for it";
    Reopen();
    // Nothing has called SetUseVibration(true) since the switch went off; the new run alone brings
    // it back on.
    engine::EngineState nextRun; // a new run of the game
    EXPECT_TRUE(Vibration::UseVibration());
}

TEST(SendEmailTest, LinksEscapeSubjectBodyAndAddress) {
    struct Case {
        const char* address;
        const char* subject;
        const char* body;
        const char* link;
    };
    // A lone \n and a \r\n each become one %0D%0A, and text beyond ASCII is escaped byte by byte,
    // C3 A9 as %C3%A9. In an address @ and + stay as they are but ? and = are escaped, so an
    // address cannot add a field such as cc to the link.
    const Case cases[] = {
        {"kindling@example.org", "Two words", "", "mailto:kindling@example.org?subject=Two%20words&body="},
        {"a+b@example.org", "Q&A=1?", "line 1\nline 2",
         "mailto:a+b@example.org?subject=Q%26A%3D1%3F&body=line%201%0D%0Aline%202"},
        {"x@example.org?cc=evil@example.org", "", "100%",
         "mailto:x@example.org%3Fcc%3Devil@example.org?subject=&body=100%25"},
        {"x@example.org", "Caf\xC3\xA9", "#1 \r\nok", "mailto:x@example.org?subject=Caf%C3%A9&body=%231%20%0D%0Aok"},
    };
    for (const Case& c : cases) {
        SendEmail mail;
        mail.emailAddress = c.address;
        mail.subject = c.subject;
        mail.body = c.body;
        EXPECT_EQ(mail.MailtoLink(), c.link) << c.address;
    }
}

} // namespace
