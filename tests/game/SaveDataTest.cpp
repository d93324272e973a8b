// Stored progress: the keys and values after each kind of change, and what a later run reads back.
#include <gtest/gtest.h>

#include "ProgressWorld.h"

namespace {

using Status = std::vector<int>; // LS_, LSTBC_, LSTT_, LSRATDIFF_, LSRATFUN_

class SaveDataTest : public ProgressWorld {};

TEST_F(SaveDataTest, FirstStartReadsDefaultsAndWritesNothing) {
    // The switches are static and outlive a world, so they are turned off here to prove that
    // StartRun itself brings them back on.
    SoundManager::SetSoundModeSFX(false); // a previous run's switches must not leak in
    SoundManager::SetSoundModeMusic(false);
    StartRun();
    EXPECT_TRUE(log.Contains("LOAD: New load data being created"));
    EXPECT_EQ(save->masterLevelsUnlocked(), 0);
    EXPECT_EQ(save->currentMasterLevelIndex(), 0);
    EXPECT_TRUE(SoundManager::soundModeSFX());
    EXPECT_TRUE(SoundManager::soundModeMusic());
    ASSERT_EQ(save->levelsStatus.size(), 5u);
    for (int i = 0; i < campaignSize; ++i) {
        const SaveData::LevelStatus* status = save->GetStatus(Id(i));
        ASSERT_NE(status, nullptr);
        EXPECT_FALSE(status->levelCompleted || status->levelShownUnlocked || status->levelSkipped);
        EXPECT_EQ(status->totalTries, 0);
    }
    // A store without currency keys starts with 50 sparks and 5 skips; the later tests count from
    // these.
    EXPECT_EQ(currency->GetCurrencyString(eCurrencies::EC_SPARKS), "50");
    EXPECT_EQ(currency->GetCurrencyString(eCurrencies::EC_SKIPS), "5");
    EndRun(); // the exit's write-out finds nothing to write
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
}

// The count of tries before completion freezes at the first completion, while the total goes on
// growing.
TEST_F(SaveDataTest, CompletionKeepsTheTriesOfTheFirstOne) {
    StartRun();
    for (int i = 0; i < 3; ++i) save->IncrementLevelTries(Id(1));
    save->SetLevelCompleted(Id(1), 1);
    // Three tries, then completed: flag 1, three tries before completion, three in total.
    EXPECT_EQ(StoredStatus(1), (Status{1, 3, 3, 0, 0}));
    EXPECT_TRUE(analytics.Contains("LevelClear LevelID=L02 LevelIndex=1 Tries=3"));

    log.Clear();
    analytics.Clear();
    save->IncrementLevelTries(Id(1));
    save->SetLevelCompleted(Id(1), 1);
    // The fourth try raises the total to 4 and leaves the frozen count at 3, which is also what
    // the second event reports.
    EXPECT_EQ(StoredStatus(1), (Status{1, 3, 4, 0, 0}));
    EXPECT_TRUE(analytics.Contains("LevelClear LevelID=L02 LevelIndex=1 Tries=3"));
    EXPECT_EQ(StoredStatus(0), (Status{-999, -999, -999, -999, -999})) << "other levels stay unwritten";
}

// A skip takes two calls: SkipLevel spends the currency and changes the state, SetLevelSkipped
// marks the level. Neither does the other's part here.
TEST_F(SaveDataTest, SkipSpendsOneAndALaterCompletionGivesItBackOnce) {
    StartRun();
    gm->SkipLevel(true);
    save->SetLevelSkipped(Id(2), 2); // the skipped state's entry action
    EXPECT_EQ(gm->state, eState::ES_GAME_SKIPPED);
    EXPECT_EQ(currency->GetCurrencyString(eCurrencies::EC_SKIPS), "4");
    EXPECT_EQ(Stored(currency->CURRENCY_SKIP), 4);
    EXPECT_EQ(Stored(currency->CURRENCY_SPARK), 50);
    // The check value has to be stored along with the amounts, or the next load could not match
    // them.
    EXPECT_TRUE(CurrencyManager::CheckMatches(Stored(currency->CURRENCY_CHECK), currency->GetCheck()));
    // 8 is the skipped bit on its own: the level is neither completed nor tried.
    EXPECT_EQ(StoredStatus(2), (Status{8, 0, 0, 0, 0}));
    EXPECT_TRUE(analytics.Contains("LevelClear LevelID=L03 LevelIndex=2 Tries=0"));

    save->IncrementLevelTries(Id(2));
    save->SetLevelCompleted(Id(2), 2);
    EXPECT_EQ(StoredStatus(2), (Status{1, 1, 1, 0, 0})) << "completed, no longer skipped";
    // Completing a skipped level clears its skipped bit and returns the skip, 4 to 5. The bit is
    // gone by the second completion, so the amount stays at 5.
    EXPECT_EQ(Stored(currency->CURRENCY_SKIP), 5);
    save->SetLevelCompleted(Id(2), 2);
    EXPECT_EQ(Stored(currency->CURRENCY_SKIP), 5);
}

TEST_F(SaveDataTest, ConfirmedSkipWithNoneLeftKeepsTheLevelAndSpendsNothing) {
    StartRun();
    // Uses up the five starting skips one at a time.
    for (int i = 0; i < 5; ++i) currency->DrawCurrency(eCurrencies::EC_SKIPS, 1);
    // Set by hand so that the check below can tell an unchanged state from a move to
    // ES_GAME_SKIPPED.
    gm->state = eState::ES_PLAYING;
    log.Clear();
    gm->SkipLevel(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ">>>>>>>>>>>>>>> BUY SKIPS <<<<<<<<<<<<<<"));
    EXPECT_EQ(gm->state, eState::ES_PLAYING);
    EXPECT_EQ(currency->GetCurrencyString(eCurrencies::EC_SKIPS), "0");
}

TEST_F(SaveDataTest, RatingsAreStoredWithTheStatus) {
    StartRun();
    // Rating a level that was never played still writes all five keys, with zeros for the flags
    // and tries.
    save->SetLevelRating(Id(0), 0, 7, 4);
    EXPECT_EQ(StoredStatus(0), (Status{0, 0, 0, 7, 4}));
    EXPECT_TRUE(analytics.Contains("LevelRating LevelID=L01 LevelIndex=0 RatingDifficulty=7 RatingFun=4"));
    // A rating of 0 and 0 is stored like any other and replaces the 7 and 4.
    save->SetLevelRating(Id(0), 0, 0, 0);
    EXPECT_EQ(StoredStatus(0), (Status{0, 0, 0, 0, 0}));
}

TEST_F(SaveDataTest, LevelsOutsideTheCampaignLeaveNoTrace) {
    StartRun();
    log.Clear();
    // The id decides here, not the index: 0 is a valid campaign index, yet nothing may be recorded
    // for an id the campaign lacks.
    save->IncrementLevelTries("DEV_ONLY");
    save->SetLevelCompleted("DEV_ONLY", 0);
    save->SetLevelSkipped("DEV_ONLY", 0);
    save->SetLevelRating("DEV_ONLY", 0, 3, 3);
    EXPECT_EQ(save->GetStatus("DEV_ONLY"), nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LS_DEV_ONLY"));
    EXPECT_FALSE(log.Contains("Analytics"));
}

TEST_F(SaveDataTest, FlagBitsReadAndWriteBackWithoutTheHighOnes) {
    // 29 is 1 + 4 + 8 + 16, and the missing 2 is why levelShownUnlocked reads false. The value
    // must be in the store before StartRun, which loads it.
    engine::PlayerPrefs::SetInt("LS_" + Id(0), 29 | 32 | 1024); // completed, shown completed, skipped, solved
    StartRun();
    const SaveData::LevelStatus* status = save->GetStatus(Id(0));
    EXPECT_TRUE(status->levelCompleted);
    EXPECT_FALSE(status->levelShownUnlocked);
    EXPECT_TRUE(status->levelShownCompleted);
    EXPECT_TRUE(status->levelSkipped);
    EXPECT_TRUE(status->levelGameSolved);
    // Any change to the level writes its flags again, built from the known ones, so 32 and 1024
    // drop out and 29 remains.
    save->IncrementLevelTries(Id(0));
    EXPECT_EQ(Stored("LS_" + Id(0)), 29);
}

TEST_F(SaveDataTest, LoadTellsAFullStoreFromOneMissingALevel) {
    engine::PlayerPrefs::SetInt("SAVE_LAST_LEVEL", 2);
    // One LS_ key per level is enough for the store to count as full; the other four keys are not
    // set here.
    for (int i = 0; i < campaignSize; ++i) engine::PlayerPrefs::SetInt("LS_" + Id(i), 1);
    StartRun();
    EXPECT_TRUE(log.Contains("LOAD: Level data loaded"));

    campaignSize = 6; // a new level joined the campaign
    log.Clear();
    // L06 has no key, so the load reports new data. That message does not mean a reset: the
    // unlocked index 2 and the five completed levels must still be there.
    Restart();
    EXPECT_TRUE(log.Contains("LOAD: New load data being created"));
    EXPECT_EQ(save->masterLevelsUnlocked(), 2);
    EXPECT_TRUE(save->GetStatus(Id(4))->levelCompleted);
    EXPECT_FALSE(save->GetStatus(Id(5))->levelCompleted);
}

TEST_F(SaveDataTest, ClearingProgressResetsLevelsAndCurrenciesOnDiskButKeepsTheSound) {
    StartRun();
    SoundManager::SetSoundModeMusic(false);
    save->SoundSettingsChanged();
    // From here to the draw of three skips, each kind of progress is moved off its default, so
    // that a value the reset missed would show.
    save->IncrementLevelTries(Id(0));
    save->SetLevelCompleted(Id(0), 0);
    save->SetLevelRating(Id(0), 0, 5, 5);
    levels->SetNextLevel();
    currency->DrawCurrency(eCurrencies::EC_SKIPS, 3);

    // The clear-progress button: progress, then the currencies.
    save->ClearProgress();
    // ClearProgress covers the levels and indices and ResetCurrency the amounts; the checks on the
    // file below need both.
    currency->ResetCurrency();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ">>> All PROGRESS DELETED <<<"));
    EXPECT_EQ(save->masterLevelsUnlocked(), 0);
    EXPECT_EQ(save->currentMasterLevelIndex(), 0);

    // Without any further write-out, the file already holds all of it.
    nlohmann::json file = StoredFile();
    // The fallback is -1, so a 0 proves that the key was written as zero and not just removed.
    for (int i = 0; i < campaignSize; ++i)
        for (const char* prefix : {"LS_", "LSTBC_", "LSTT_", "LSRATDIFF_", "LSRATFUN_"})
            EXPECT_EQ(file.value(prefix + Id(i), -1), 0) << prefix << Id(i);
    EXPECT_EQ(file.value("SAVE_LAST_LEVEL", -1), 0);
    EXPECT_EQ(file.value("SAVE_CURRENT_LEVEL", -1), 0);
    // Music was switched off before the clearing and stays off; the effects switch was never
    // touched and stays on.
    EXPECT_EQ(file.value("SAVE_SOUND_MUSIC", -1), 0);
    EXPECT_EQ(file.value("SAVE_SOUND_SFX", -1), 1);
    // Back to 5 from the 2 that were left after drawing three.
    EXPECT_EQ(file.value(currency->CURRENCY_SKIP, -1), 5);
    EXPECT_EQ(file.value(currency->CURRENCY_SPARK, -1), 50);
    EXPECT_TRUE(CurrencyManager::CheckMatches(file.value(currency->CURRENCY_CHECK, 0), currency->GetCheck()));
}

TEST_F(SaveDataTest, ARestartFindsItsProgressAgain) {
    StartRun();
    save->IncrementLevelTries(Id(0));
    save->IncrementLevelTries(Id(0));
    save->SetLevelCompleted(Id(0), 0);
    save->SetLevelRating(Id(0), 0, 3, 8);
    levels->SetNextLevel(); // unlocks level 2
    save->IncrementLevelTries(Id(1));
    gm->SkipLevel(true);
    save->SetLevelSkipped(Id(1), 1);
    levels->SetNextLevel(); // unlocks level 3
    SoundManager::SetSoundModeSFX(false);
    save->SoundSettingsChanged();

    // The steps of Restart are spelled out because the static sound switch has to be changed
    // between the two runs. Left at false, it would satisfy the last sound check without anything
    // being loaded.
    EndRun();
    SoundManager::SetSoundModeSFX(true); // a new process starts with the switches on
    Reopen();
    StartRun();
    EXPECT_TRUE(log.Contains("LOAD: New load data being created")) << "levels 3 to 5 were never written";
    // Two calls to SetNextLevel moved both indices from 0 to 2, which is the third level.
    EXPECT_EQ(save->masterLevelsUnlocked(), 2);
    EXPECT_EQ(save->currentMasterLevelIndex(), 2);
    const SaveData::LevelStatus* first = save->GetStatus(Id(0));
    EXPECT_TRUE(first->levelCompleted);
    EXPECT_EQ(first->triesBeforeCompletion, 2);
    EXPECT_EQ(first->totalTries, 2);
    EXPECT_EQ(first->ratingDifficulty, 3);
    EXPECT_EQ(first->ratingFun, 8);
    EXPECT_TRUE(save->GetStatus(Id(1))->levelSkipped);
    EXPECT_EQ(save->GetStatus(Id(1))->totalTries, 1);
    // Five at the start less the one skip spent on the second level.
    EXPECT_EQ(currency->GetCurrencyString(eCurrencies::EC_SKIPS), "4");
    EXPECT_EQ(currency->GetCurrencyString(eCurrencies::EC_SPARKS), "50");
    EXPECT_FALSE(SoundManager::soundModeSFX());
    // The loaded amounts must agree with the check value stored beside them.
    EXPECT_FALSE(log.Contains("Checksum error"));
}

// A crash on the result screen (or after the last level, which unlocks nothing) must not lose the result.
TEST_F(SaveDataTest, ACompletionOrSkipIsOnDiskAtOnce) {
    StartRun();
    save->IncrementLevelTries(Id(4));
    save->SetLevelCompleted(Id(4), 4); // the last level: nothing is unlocked after it
    // The file is read while the run is still going, without EndRun or a flush, so the value can
    // be there only if SetLevelCompleted wrote it out.
    EXPECT_EQ(StoredFile().value("LS_L05", -1), 1);
    EXPECT_EQ(StoredFile().value("LSTBC_L05", -1), 1);

    gm->SkipLevel(true);
    save->SetLevelSkipped(Id(2), 2);
    EXPECT_EQ(StoredFile().value("LS_L03", -1), 8);
    EXPECT_EQ(StoredFile().value(std::string(currency->CURRENCY_SKIP), -1), 4) << "the skip spent with it";
}

TEST_F(SaveDataTest, DebugUnlockReachesTheLastLevelAndWritesItOut) {
    StartRun();
    save->DebugUnlockAllLevels();
    // The highest index in a campaign of five, counted from 0.
    EXPECT_EQ(save->masterLevelsUnlocked(), 4);
    EXPECT_EQ(StoredFile().value("SAVE_LAST_LEVEL", -1), 4);
}

// A preference file edited by hand between two runs: values that are not 32-bit whole numbers read as
// missing, indices are kept inside the campaign, and nothing crashes.
struct EditedFile {
    // One edited file and what must come of it. The name becomes part of the test's name, and text
    // replaces the whole preference file. The two indices are the expected unlocked and current
    // level after loading; the last two fields describe the first level, L01.
    const char* name;
    const char* text;
    int unlocked, current;
    bool firstCompleted;
    int firstTries;
};
// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const EditedFile& c, std::ostream* os) { *os << c.name; }

class EditedFileTest : public ProgressWorld, public ::testing::WithParamInterface<EditedFile> {};

TEST_P(EditedFileTest, ReadsWhatItCanAndStaysInsideTheCampaign) {
    StartRun();
    // Gives the first run something to write, so the edit replaces a real store.
    save->IncrementLevelTries(Id(0));
    EndRun();
    // The edit must come after EndRun, whose flush could overwrite it, and before Reopen and
    // StartRun, which bring the next run up from it.
    WriteFile(dir / "prefs.json", GetParam().text);
    Reopen();
    StartRun();
    EXPECT_EQ(save->masterLevelsUnlocked(), GetParam().unlocked);
    EXPECT_EQ(save->currentMasterLevelIndex(), GetParam().current);
    EXPECT_EQ(save->GetStatus(Id(0))->levelCompleted, GetParam().firstCompleted);
    EXPECT_EQ(save->GetStatus(Id(0))->totalTries, GetParam().firstTries);
    save->IncrementLevelTries(Id(0)); // a saturated count must not overflow
    // In the PastTheEnd case the current index is already 4, so an unchecked step would give 5 and
    // leave the campaign.
    levels->SetNextLevel();
    EXPECT_LE(save->currentMasterLevelIndex(), campaignSize - 1);
}

// The cases separate two rules. A value of the wrong type or too big for 32 bits counts as
// missing, so 99999999999 reads as 0 while the valid LS_L01 beside it still loads. A value that
// fits but lies outside the campaign is clamped: 40 becomes 4 and -3 becomes 0. A file that is cut
// short yields defaults throughout.
INSTANTIATE_TEST_SUITE_P(
    HandEdits, EditedFileTest,
    ::testing::Values(
        EditedFile{"NotANumber", R"({"SAVE_LAST_LEVEL": "three", "SAVE_CURRENT_LEVEL": [1], "LS_L01": "1"})", 0, 0,
                   false, 0},
        EditedFile{"HugeNumbers", R"({"SAVE_LAST_LEVEL": 99999999999, "LS_L01": 1, "LSTT_L01": 1e30})", 0, 0, true, 0},
        EditedFile{"PastTheEnd", R"({"SAVE_LAST_LEVEL": 2147483647, "SAVE_CURRENT_LEVEL": 40, "LS_L01": 1})", 4, 4,
                   true, 0},
        EditedFile{"Negative", R"({"SAVE_LAST_LEVEL": -3, "SAVE_CURRENT_LEVEL": -2147483648})", 0, 0, false, 0},
        EditedFile{"SaturatedTries", R"({"LS_L01": 1, "LSTT_L01": 2147483647})", 0, 0, true, 2147483647},
        EditedFile{"NotJson", "{\"SAVE_LAST_LEVEL\": 3,", 0, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
