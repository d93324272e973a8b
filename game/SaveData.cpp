/*
 * Keeps campaign progress and sound settings in step with PlayerPrefs. Awake takes the campaign
 * from LevelManager and LoadData reads the indices, the sound modes and one LevelStatus per level,
 * keyed by unique id. Later changes go through the methods taking an id, which find the status and
 * let it store itself. Setting a value and writing the file are separate steps: wins, skips,
 * unlocks and a progress reset call PlayerPrefs::Save themselves, while tries, ratings, shown
 * marks and the current level only set values.
 */
#include "game/SaveData.h"

#include <algorithm>
#include <limits>

#include "audio/SoundManager.h"
#include "core/Global.h"
#include "data/TileLevelDef.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/TypeRegistry.h"
#include "game/CurrencyManager.h"
#include "game/LevelManager.h"
#include "services/AnalyticsIntegration.h"

namespace {

// One entry per prefix and level: the unique id follows the prefix directly, so changing a level's
// id cuts it off from its stored progress.
std::string Key(std::string_view prefix, std::string_view id) {
    std::string key(prefix);
    key += id;
    return key;
}

// Counts come from a file the player can edit: one more must not overflow.
void Increment(int& count) {
    if (count < std::numeric_limits<int>::max()) ++count;
}

} // namespace

// ---- LevelStatus

void SaveData::LevelStatus::IncrementLevelTries() {
    // Stops at the largest int instead of wrapping to a negative count.
    Increment(totalTries);
    Serialise(true);
}

void SaveData::LevelStatus::SetLevelCompleted() {
    // Only the first completion fixes the number of tries: a level won at try 4 keeps 4 however
    // often it is replayed, while totalTries goes on rising.
    if (!levelCompleted) {
        levelCompleted = true;
        triesBeforeCompletion = totalTries;
        // Winning a level that was skipped earlier returns the skip: drawing -1 adds one. Clearing
        // the flag afterwards keeps it from being returned twice.
        if (levelSkipped) {
            if (CurrencyManager* currency = CurrencyManager::sInst)
                currency->DrawCurrency(CurrencyManager::eCurrencies::EC_SKIPS, -1);
            else Global::DebugLogError("No CurrencyManager: the skip of " + uniqueID + " is not given back");
            levelSkipped = false;
        }
    }
    Serialise(true);
}

void SaveData::LevelStatus::SetLevelSkipped() {
    // Completion and its try count stay untouched, so a later real win still counts as the first
    // one.
    levelSkipped = true;
    Serialise(true);
}

void SaveData::LevelStatus::SetRating(int difficulty, int fun) {
    ratingDifficulty = difficulty;
    ratingFun = fun;
    Serialise(true);
}

void SaveData::LevelStatus::SetLevelShownUnlocked() {
    levelShownUnlocked = true;
    Serialise(true);
}

void SaveData::LevelStatus::SetLevelShownCompleted() {
    levelShownCompleted = true;
    Serialise(true);
}

void SaveData::LevelStatus::SetLevelGameSolved() {
    levelGameSolved = true;
    Serialise(true);
}

bool SaveData::LevelStatus::Serialise(bool write) {
    using engine::PlayerPrefs;
    // One method holds both directions so that keys and bits stay matched: true stores the fields
    // and returns true, false loads them and returns whether a record existed.
    if (write) {
        // Each mark has its own bit, so a completed level whose unlocking and completion were both
        // shown gives 1 + 2 + 4 = 7. Stored files depend on these values; a new mark needs an
        // unused bit.
        int flags = (levelCompleted ? 1 : 0) | (levelShownUnlocked ? 2 : 0) | (levelShownCompleted ? 4 : 0) |
                    (levelSkipped ? 8 : 0) | (levelGameSolved ? 16 : 0);
        PlayerPrefs::SetInt(Key(LEVEL_STATUS_DATA_PREFIX, uniqueID), flags);
        PlayerPrefs::SetInt(Key(LEVEL_STATUS_DATA_TBC_PREFIX, uniqueID), triesBeforeCompletion);
        PlayerPrefs::SetInt(Key(LEVEL_STATUS_DATA_TT_PREFIX, uniqueID), totalTries);
        PlayerPrefs::SetInt(Key(LEVEL_STATUS_DATA_DIFF_RATING_PREFIX, uniqueID), ratingDifficulty);
        PlayerPrefs::SetInt(Key(LEVEL_STATUS_DATA_FUN_RATING_PREFIX, uniqueID), ratingFun);
        return true;
    }
    const std::string flagsKey = Key(LEVEL_STATUS_DATA_PREFIX, uniqueID);
    // The flags entry alone decides whether a record exists. The other values fall back to 0, so a
    // level without a record starts as unplayed.
    bool found = PlayerPrefs::HasKey(flagsKey);
    int flags = PlayerPrefs::GetInt(flagsKey, 0);
    levelCompleted = (flags & 1) != 0;
    levelShownUnlocked = (flags & 2) != 0;
    levelShownCompleted = (flags & 4) != 0;
    levelSkipped = (flags & 8) != 0;
    levelGameSolved = (flags & 16) != 0;
    triesBeforeCompletion = PlayerPrefs::GetInt(Key(LEVEL_STATUS_DATA_TBC_PREFIX, uniqueID), 0);
    totalTries = PlayerPrefs::GetInt(Key(LEVEL_STATUS_DATA_TT_PREFIX, uniqueID), 0);
    ratingDifficulty = PlayerPrefs::GetInt(Key(LEVEL_STATUS_DATA_DIFF_RATING_PREFIX, uniqueID), 0);
    ratingFun = PlayerPrefs::GetInt(Key(LEVEL_STATUS_DATA_FUN_RATING_PREFIX, uniqueID), 0);
    return found;
}

// ---- SaveData

void SaveData::RegisterType() {
    engine::TypeRegistry::Register<SaveData>("SaveData")
        .Field("_masterLevelsUnlocked", &SaveData::_masterLevelsUnlocked)
        .Field("_currentMasterLevelIndex", &SaveData::_currentMasterLevelIndex);
}

void SaveData::Awake() {
    sInst = this;
    // The scene places LevelManager ahead of SaveData; without it there is no campaign to read.
    static const std::vector<std::shared_ptr<TileLevelDef>> none;
    LevelManager* levels = LevelManager::sInst;
    if (!levels) Global::DebugLogError("SaveData woke before LevelManager: no campaign to load progress for");
    // Both choices are existing vectors, so the campaign is passed by reference and not copied.
    bool loaded = LoadData(levels ? levels->masterLevels.masterLevels : none);
    Global::DebugLog(loaded ? "LOAD: Level data loaded" : "LOAD: New load data being created");
}

bool SaveData::LoadData(const std::vector<std::shared_ptr<TileLevelDef>>& levels) {
    using engine::PlayerPrefs;
    bool found = PlayerPrefs::HasKey(SAVE_LEVELS_UNLOCKED);
    // The ids are kept after loading because ClearProgress rebuilds the statuses from them without
    // needing the level list again.
    campaignIds.clear();
    for (const auto& level : levels)
        if (level) campaignIds.push_back(level->uniqueID);

    // A shorter campaign than the one the file was written for, or an edited file, must not leave an
    // index past the last level.
    _masterLevelsUnlocked = ClampToCampaign(PlayerPrefs::GetInt(SAVE_LEVELS_UNLOCKED, _masterLevelsUnlocked));
    // For both indices the fallback is the value the field already holds, so values set by the
    // scene stand until something is stored.
    _currentMasterLevelIndex = ClampToCampaign(PlayerPrefs::GetInt(SAVE_CURRENT_LEVEL, _currentMasterLevelIndex));

    // Both sound modes are on when nothing is stored; a stored zero or negative number turns them
    // off.
    SoundManager::SetSoundModeSFX(PlayerPrefs::GetInt(SAVE_SOUND_SFX, 1) > 0);
    SoundManager::SetSoundModeMusic(PlayerPrefs::GetInt(SAVE_SOUND_MUSIC, 1) > 0);

    levelsStatus.clear();
    for (const std::string& id : campaignIds) {
        LevelStatus status;
        status.uniqueID = id;
        // A single level without a record makes the result false, though everything else read is
        // kept. Adding an eleventh level to a campaign of ten therefore reports new data while the
        // ten keep their progress.
        if (!status.Serialise(false)) found = false;
        levelsStatus.emplace(id, std::move(status));
    }
    return found;
}

void SaveData::ClearProgress() {
    _masterLevelsUnlocked = 0;
    engine::PlayerPrefs::SetInt(SAVE_LEVELS_UNLOCKED, 0);
    SetCurrentLevel(0);
    levelsStatus.clear();
    for (const std::string& id : campaignIds) {
        LevelStatus status;
        status.uniqueID = id;
        // Writes the blank status over the old record; clearing the map alone would let the old
        // progress return at the next load. Records of ids outside the present campaign are not
        // touched.
        status.Serialise(true);
        levelsStatus.emplace(id, std::move(status));
    }
    engine::PlayerPrefs::Save();
    Global::DebugLogWarning(">>> All PROGRESS DELETED <<<");
}

void SaveData::SetCurrentLevel(int level) {
    // Clamped before it is stored, so memory and PlayerPrefs hold the same index.
    _currentMasterLevelIndex = ClampToCampaign(level);
    engine::PlayerPrefs::SetInt(SAVE_CURRENT_LEVEL, _currentMasterLevelIndex);
}

int SaveData::NextLevel() {
    // Stays on the last level once it is unlocked: with ten levels, 8 becomes 9 and 9 remains 9.
    _masterLevelsUnlocked = ClampToCampaign(_masterLevelsUnlocked + 1);
    engine::PlayerPrefs::SetInt(SAVE_LEVELS_UNLOCKED, _masterLevelsUnlocked);
    engine::PlayerPrefs::Save();
    return _masterLevelsUnlocked;
}

void SaveData::SoundSettingsChanged() {
    engine::PlayerPrefs::SetInt(SAVE_SOUND_SFX, SoundManager::soundModeSFX() ? 1 : 0);
    engine::PlayerPrefs::SetInt(SAVE_SOUND_MUSIC, SoundManager::soundModeMusic() ? 1 : 0);
}

void SaveData::DebugUnlockAllLevels() {
    // One short of the last index, because NextLevel adds the final step, stores and saves: with
    // ten levels 8 becomes 9. With one level or none the value is negative here and NextLevel
    // brings it to 0.
    _masterLevelsUnlocked = CampaignSize() - 2;
    NextLevel();
}

void SaveData::IncrementLevelTries(std::string_view uniqueID) {
    // An id without a status, such as that of a level outside the campaign, is ignored; the other
    // setters by id do the same.
    if (LevelStatus* status = GetStatus(uniqueID)) status->IncrementLevelTries();
}

// A win or a skip is written out at once: waiting for the next unlock would lose it to a crash on the
// result screen, and the last level's win unlocks nothing.
void SaveData::SetLevelCompleted(std::string_view uniqueID, int levelIndex) {
    if (LevelStatus* status = GetStatus(uniqueID)) {
        // The status must change first: Save then writes the completed state, and the analytics
        // event reads the try count fixed by this call.
        status->SetLevelCompleted();
        engine::PlayerPrefs::Save();
        SendLevelClear(*status, levelIndex);
    }
}

void SaveData::SetLevelSkipped(std::string_view uniqueID, int levelIndex) {
    if (LevelStatus* status = GetStatus(uniqueID)) {
        status->SetLevelSkipped();
        engine::PlayerPrefs::Save();
        SendLevelClear(*status, levelIndex);
    }
}

void SaveData::SendLevelClear(const LevelStatus& status, int levelIndex) {
    // A skip is offered only before the first completion, so "Tries" 0 marks one.
    if (AnalyticsIntegration* analytics = AnalyticsIntegration::sInst)
        analytics->RecordLevelProgressEvent(status.uniqueID, levelIndex, status.triesBeforeCompletion);
}

void SaveData::SetLevelRating(std::string_view uniqueID, int levelIndex, int difficulty, int fun) {
    LevelStatus* status = GetStatus(uniqueID);
    if (!status) return;
    // Set in PlayerPrefs but not saved here, so the rating reaches the file with the next Save.
    status->SetRating(difficulty, fun);
    if (AnalyticsIntegration* analytics = AnalyticsIntegration::sInst)
        analytics->RecordLevelRatingEvent(status->uniqueID, levelIndex, difficulty, fun);
}

void SaveData::SetLevelShownUnlocked(std::string_view uniqueID) {
    if (LevelStatus* status = GetStatus(uniqueID)) status->SetLevelShownUnlocked();
}

void SaveData::SetLevelShownCompleted(std::string_view uniqueID) {
    if (LevelStatus* status = GetStatus(uniqueID)) status->SetLevelShownCompleted();
}

// With ten levels, 12 becomes 9 and -3 becomes 0. The inner max keeps the upper bound at 0 for an
// empty campaign, since std::clamp requires that it is not below the lower one.
int SaveData::ClampToCampaign(int index) const { return std::clamp(index, 0, std::max(CampaignSize() - 1, 0)); }

// The pointer refers into levelsStatus and must not be kept across LoadData or ClearProgress,
// which empty the map.
SaveData::LevelStatus* SaveData::GetStatus(std::string_view uniqueID) {
    auto it = levelsStatus.find(uniqueID);
    return it == levelsStatus.end() ? nullptr : &it->second;
}
