#pragma once
// The player's progress through the campaign and the two sound switches, in the preference store. One
// LevelStatus per campaign level, keyed by the level's unique id; each status lives under five keys built
// from that id. Every change is set in the store at once; the store is written out to storage when a level
// is completed or skipped, when the next level is unlocked, when progress is cleared, and by the app at exit
// and on focus loss.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

class TileLevelDef;

class SaveData : public engine::SingleInstance<SaveData> {
public:
    // Store keys and key prefixes; stored files rely on them.
    static constexpr std::string_view SAVE_LEVELS_UNLOCKED = "SAVE_LAST_LEVEL";
    static constexpr std::string_view SAVE_CURRENT_LEVEL = "SAVE_CURRENT_LEVEL";
    static constexpr std::string_view SAVE_SOUND_SFX = "SAVE_SOUND_SFX";
    static constexpr std::string_view SAVE_SOUND_MUSIC = "SAVE_SOUND_MUSIC";
    static constexpr std::string_view LEVEL_STATUS_DATA_PREFIX = "LS_";
    static constexpr std::string_view LEVEL_STATUS_DATA_TBC_PREFIX = "LSTBC_";
    static constexpr std::string_view LEVEL_STATUS_DATA_TT_PREFIX = "LSTT_";
    static constexpr std::string_view LEVEL_STATUS_DATA_DIFF_RATING_PREFIX = "LSRATDIFF_";
    static constexpr std::string_view LEVEL_STATUS_DATA_FUN_RATING_PREFIX = "LSRATFUN_";

    // One level's stored status. Each operation changes it and then sets it in the store.
    class LevelStatus {
    public:
        bool levelCompleted = false;      // bit 0 of "LS_"
        bool levelShownUnlocked = false;  // bit 1: the list has played its reveal
        bool levelShownCompleted = false; // bit 2: the list has played its success
        bool levelSkipped = false;        // bit 3: skipped and not completed since
        bool levelGameSolved = false;     // bit 4: nothing in the game sets it
        int triesBeforeCompletion = 0;    // totalTries when first completed; 0 until then
        int totalTries = 0;               // starts and restarts
        int ratingDifficulty = 0;         // 0 = not rated
        int ratingFun = 0;
        std::string uniqueID; // the suffix of its five keys

        void IncrementLevelTries();
        // The first completion takes the tries and gives a skip back for a skipped level; a later one
        // changes nothing but is written all the same.
        void SetLevelCompleted();
        void SetLevelSkipped();
        void SetRating(int difficulty, int fun);
        void SetLevelShownUnlocked();
        void SetLevelShownCompleted();
        void SetLevelGameSolved();
        // write: sets the five keys in the store. read: takes them (bits above 4 ignored, 0 for a missing
        // key) and answers whether the "LS_" key existed.
        bool Serialise(bool write);
    };

    // sInst (SingleInstance): set when its object wakes

    int _masterLevelsUnlocked = 0;    // highest unlocked campaign index; the scene's value is the default
    int _currentMasterLevelIndex = 0; // the level the list scrolls to and level events report
    // One entry per campaign level; rebuilt whole by LoadData and ClearProgress (pointers from GetStatus
    // are valid until then).
    std::map<std::string, LevelStatus, std::less<>> levelsStatus;

    int masterLevelsUnlocked() const { return _masterLevelsUnlocked; }
    void SetMasterLevelsUnlocked(int value) { _masterLevelsUnlocked = value; }
    int currentMasterLevelIndex() const { return _currentMasterLevelIndex; }
    void SetCurrentMasterLevelIndex(int value) { _currentMasterLevelIndex = value; }

    // Reads everything and writes nothing. Both indices are brought inside the campaign. True only when
    // "SAVE_LAST_LEVEL" and every level's "LS_" key were stored.
    bool LoadData(const std::vector<std::shared_ptr<TileLevelDef>>& levels);
    // Every level back to fresh and both indices to 0, written out; the sound switches stay.
    void ClearProgress();
    void SetCurrentLevel(int level);
    // Unlocks one more level (never past the last) and writes the store out; the new furthest index.
    int NextLevel();
    void SoundSettingsChanged();
    void DebugUnlockAllLevels();

    // By the level's id; ids outside the campaign are ignored.
    void IncrementLevelTries(std::string_view uniqueID);
    void SetLevelCompleted(std::string_view uniqueID, int levelIndex);
    void SetLevelSkipped(std::string_view uniqueID, int levelIndex);
    void SetLevelRating(std::string_view uniqueID, int levelIndex, int difficulty, int fun);
    void SetLevelShownUnlocked(std::string_view uniqueID);
    void SetLevelShownCompleted(std::string_view uniqueID);
    // Null for a level outside the campaign.
    LevelStatus* GetStatus(std::string_view uniqueID);

    // The number of campaign levels the statuses were built for.
    int CampaignSize() const { return static_cast<int>(campaignIds.size()); }
    // index inside 0 .. CampaignSize() - 1 (0 for an empty campaign).
    int ClampToCampaign(int index) const;

    static void RegisterType();

protected:
    void Awake() override;

private:
    // "LevelClear", after the status has been set in the store.
    static void SendLevelClear(const LevelStatus& status, int levelIndex);

    std::vector<std::string> campaignIds; // the campaign's ids in list order, as LoadData saw it
};
