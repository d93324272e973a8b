// The currencies: starting amounts, the check value against edited counts, and waking ahead of the rest.
#include <gtest/gtest.h>

#include "ProgressWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

namespace {

// Runs the currency manager through starts, restarts and hand-edited preference files, and
// compares the counts it reports with those stored. Each start loads the counts and tests them
// against one check value covering both currencies; a mismatch makes both read as zero, while an
// absent check value lets them through. StartRun has to come before any use of the manager, and
// files are edited between EndRun and Reopen so that the next start reads the edit. The last test
// checks that a manager wakes before a component listed ahead of it.
class CurrencyTest : public ProgressWorld {
protected:
    int Count(eCurrencies c) const { return std::stoi(currency->GetCurrencyString(c)); }
};

TEST_F(CurrencyTest, CheckValuesFromDifferentFramesDifferOnlyInTheNoiseAndBothVerify) {
    StartRun();
    currency->DrawCurrency(eCurrencies::EC_SPARKS, 7);
    int first = currency->GetCheck();
    std::set<int> seen{first};
    for (int frame = 0; frame < 20; ++frame) {
        // Each new frame advances the frame counter, which feeds the low four bits of the check
        // value. Masking with ~0xF leaves the part that depends on the counts.
        engine::Time::BeginFrame(1.0f / 60.0f);
        int later = currency->GetCheck();
        seen.insert(later);
        EXPECT_EQ(first & ~0xF, later & ~0xF);
        EXPECT_TRUE(CurrencyManager::CheckMatches(later, first));
    }
    EXPECT_GT(seen.size(), 1u) << "the low bits follow the frame counter";
    EXPECT_TRUE(CurrencyManager::CheckMatches(-1, first)) << "no check value stored";
    // 0x10 is the lowest bit above the noise and 0x40000000 the highest below the sign, so a
    // change at either end of the compared range is caught.
    EXPECT_FALSE(CurrencyManager::CheckMatches(first ^ 0x10, first));
    EXPECT_FALSE(CurrencyManager::CheckMatches(first ^ 0x40000000, first));
}

TEST_F(CurrencyTest, ExtremeCountsGiveAValidCheckWithoutOverflow) {
    StartRun();
    currency->currencies[eCurrencies::EC_SPARKS] = 2147483647;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    currency->currencies[eCurrencies::EC_SKIPS] = -2147483647 - 1;
    int check = currency->GetCheck();
    EXPECT_GE(check, 0) << "a computed check never reads as -1 (none)";
    // Drawing a negative amount adds to the count, and adding 5 to the largest int would overflow.
    currency->DrawCurrency(eCurrencies::EC_SPARKS, -5); // saturates instead of wrapping
    EXPECT_EQ(Count(eCurrencies::EC_SPARKS), 2147483647);
}

TEST_F(CurrencyTest, AnEditedCountReadsAsZeroAndZeroWithNothingWritten) {
    StartRun();
    // Takes the skips from 5 to 4, so a count and its matching check value are on file before the
    // edit.
    currency->DrawCurrency(eCurrencies::EC_SKIPS, 1);
    const std::string skipKey = currency->CURRENCY_SKIP;
    EndRun();
    nlohmann::json file = StoredFile();
    file[skipKey] = 99; // the check value left as it was
    WriteFile(dir / "prefs.json", file.dump());
    Reopen();

    StartRun();
    // Only the skips were edited, yet the sparks read as zero too, since one check value covers
    // both. The stored 99 must stay, because writing the zeros back with a new check value would
    // hide the mismatch from the next start.
    auto expectMismatch = [&] {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Checksum error"));
        EXPECT_EQ(Count(eCurrencies::EC_SPARKS), 0);
        EXPECT_EQ(Count(eCurrencies::EC_SKIPS), 0);
        EXPECT_EQ(Stored(skipKey), 99);
    };
    expectMismatch();
    // The log is emptied so that the warning found next can only come from the second start.
    log.Clear();
    Restart(); // nothing was written, so the next start finds the mismatch again
    expectMismatch();
    EXPECT_EQ(StoredFile()[skipKey], 99);

    // A reset is the way out of the mismatch: it restores both starting amounts and stores them
    // with a check value that the following restart accepts.
    currency->ResetCurrency();
    EXPECT_EQ(Count(eCurrencies::EC_SPARKS), 50);
    EXPECT_EQ(Count(eCurrencies::EC_SKIPS), 5);
    EXPECT_EQ(StoredFile()[skipKey], 5) << "written out at once";
    log.Clear();
    Restart();
    EXPECT_FALSE(log.Contains("Checksum error"));
    EXPECT_EQ(Count(eCurrencies::EC_SKIPS), 5);
}

TEST_F(CurrencyTest, AMissingCheckValueAcceptsTheCounts) {
    // The file holds two counts and no check value, the case in which CheckMatches gets -1 and
    // agrees.
    WriteFile(dir / "prefs.json", R"({"QT51XWB08RMC46": 7, "HV73PLK05ZNE19": 2})");
    Reopen();
    StartRun();
    EXPECT_FALSE(log.Contains("Checksum error"));
    EXPECT_EQ(Count(eCurrencies::EC_SPARKS), 7);
    EXPECT_EQ(Count(eCurrencies::EC_SKIPS), 2);
}

TEST_F(CurrencyTest, StartingAmountsComeFromTheSettings) {
    // The amounts must be set before the run starts, because the manager takes them up then when
    // no counts are stored.
    sys->startingSparkCount = 3;
    sys->startingSkipCount = 1;
    StartRun();
    EXPECT_EQ(Count(eCurrencies::EC_SPARKS), 3);
    EXPECT_EQ(Count(eCurrencies::EC_SKIPS), 1);
    EXPECT_TRUE(currency->HaveCurrency(eCurrencies::EC_SKIPS, 1));
    EXPECT_FALSE(currency->HaveCurrency(eCurrencies::EC_SKIPS, 2));
}

TEST_F(CurrencyTest, DrawingBelowZeroIsReportedNotClamped) {
    StartRun();
    // Drawing 6 from the starting 5 gives -1, which is logged as an error but still kept and
    // stored; callers that must not overdraw have to ask HaveCurrency first.
    currency->DrawCurrency(eCurrencies::EC_SKIPS, 6);
    EXPECT_EQ(Count(eCurrencies::EC_SKIPS), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Negative currency: EC_SKIPS [-1]"));
    EXPECT_EQ(Stored(currency->CURRENCY_SKIP), -1);
}

// Reads the counts when it wakes, as a currency view does when it is enabled.
class CountReader : public engine::Component {
public:
    std::string skipsAtWake = "none";

protected:
    void Awake() override {
        // Without a manager the text stays "none", which keeps a missing manager apart from a
        // wrong count.
        if (CurrencyManager::sInst) skipsAtWake = CurrencyManager::sInst->GetCurrencyString(eCurrencies::EC_SKIPS);
    }
};

TEST_F(CurrencyTest, WakesBeforeComponentsListedAheadOfIt) {
    // Stored ahead of the second manager's waking and different from the first manager's 5 skips,
    // so the reader's text reveals which manager it saw.
    engine::PlayerPrefs::SetInt("SECOND_SKIPS", 2);
    StartRun();
    engine::TypeRegistry::Register<CountReader>("CountReader");
    // Under the staging root the components do not wake as they are added, which leaves time to
    // give the second manager its own keys. AttachRoots then wakes them together.
    engine::GameObject* obj = engine::GameObject::Create("View", world->StagingRoot()->transform());
    auto* reader = obj->AddComponent<CountReader>();
    // Added after the reader on purpose: if waking followed the order of adding, the reader would
    // still find the first manager and read 5.
    auto* second = obj->AddComponent<CurrencyManager>();
    second->CURRENCY_SKIP = "SECOND_SKIPS";
    second->CURRENCY_CHECK = "SECOND_CHECK";
    world->AttachRoots({obj}, nullptr, nullptr, false);
    EXPECT_EQ(CurrencyManager::sInst, second);
    EXPECT_EQ(reader->skipsAtWake, "2");
}

} // namespace
