// Moving the campaign on, the campaign's buttons and choosing a level.
#include <gtest/gtest.h>

#include "ProgressWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/Text.h"
#include "game/LevelButton.h"
#include "localisation/RegisterLocalisationTypes.h"
#include "ui/RegisterUIScreenTypes.h"
#include "ui/ScrollIntoView.h"

namespace {

using engine::GameObject;

// How the stored current level ended, turned by the test into its saved status: Completed is
// stored as 1, Skipped as 8, and None writes no status at all.
enum class Finished {
    None,
    Completed,
    Skipped
};

// One row of the table: what is stored before the run, and what SetNextLevel must leave behind.
// Level indices count from 0, so a campaign of 5 ends at index 4, and a stored index may lie
// beyond the end.
struct MoveOn {
    const char* name;
    int campaign;
    int storedUnlocked, storedCurrent; // as the file holds them
    Finished current;                  // how the stored current level ended
    int unlocked, currentAfter;        // after SetNextLevel
    bool writtenOut;                   // the new furthest index reached the file at once
};
// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const MoveOn& c, std::ostream* os) { *os << c.name; }

class MoveOnTest : public ProgressWorld, public ::testing::WithParamInterface<MoveOn> {};

// Stores a player's progress, starts the run on it and moves the campaign on once. The results are
// then compared in three places: the save object, the preferences in memory and the file on disk.
TEST_P(MoveOnTest, MovesTheCampaignOn) {
    const MoveOn& c = GetParam();
    campaignSize = c.campaign;
    engine::PlayerPrefs::SetInt("SAVE_LAST_LEVEL", c.storedUnlocked);
    engine::PlayerPrefs::SetInt("SAVE_CURRENT_LEVEL", c.storedCurrent);
    // Only an index inside the campaign has a level whose status can be stored.
    if (c.current != Finished::None && c.storedCurrent < c.campaign)
        engine::PlayerPrefs::SetInt("LS_" + Id(c.storedCurrent), c.current == Finished::Completed ? 1 : 8);
    // Puts the starting values in the file. Rows that expect no write look for the old
    // SAVE_LAST_LEVEL there afterwards, and the probe set below must be the only value still
    // unsaved.
    engine::PlayerPrefs::Save();
    StartRun();
    // Kept in memory only, so the file shows whether the store was written out: only when a level unlocks,
    // never for a last level that has no next one.
    engine::PlayerPrefs::SetInt("UNSAVED_PROBE", 1);
    levels->SetNextLevel();
    // Writing out saves the whole store, so the probe reaches the file exactly when SetNextLevel
    // saved.
    EXPECT_EQ(StoredFile().contains("UNSAVED_PROBE"), c.writtenOut);
    EXPECT_EQ(save->masterLevelsUnlocked(), c.unlocked);
    EXPECT_EQ(save->currentMasterLevelIndex(), c.currentAfter);
    // Without a campaign nothing is written: the stored progress waits for a campaign that loads.
    EXPECT_EQ(Stored("SAVE_CURRENT_LEVEL"), c.campaign == 0 ? c.storedCurrent : c.currentAfter);
    // The file may differ from what the game uses: in the row with 7 stored and a campaign of 3,
    // the save object reports 2 while the file still holds 7. The default of -1 matches no row, so
    // a missing key fails.
    EXPECT_EQ(StoredFile().value("SAVE_LAST_LEVEL", -1), c.writtenOut ? c.unlocked : c.storedUnlocked);
}

// Completing or skipping index 2 when 2 is the furthest unlocks 3, makes it current and writes the
// file. Replaying index 0 with 4 unlocked only moves the current level to 1, and that change stays
// in memory. At index 4 of 5 there is no next level, so nothing moves, even when that level was
// still locked.
INSTANTIATE_TEST_SUITE_P(
    Campaign, MoveOnTest,
    ::testing::Values(MoveOn{"FurthestCompletedUnlocksTheNext", 5, 2, 2, Finished::Completed, 3, 3, true},
                      MoveOn{"FurthestSkippedUnlocksTheNext", 5, 2, 2, Finished::Skipped, 3, 3, true},
                      MoveOn{"FurthestUnfinishedStays", 5, 2, 2, Finished::None, 2, 2, false},
                      MoveOn{"EarlierLevelMovesOneOn", 5, 4, 0, Finished::Completed, 4, 1, false},
                      MoveOn{"EarlierUnfinishedLevelMovesOneOnToo", 5, 4, 2, Finished::None, 4, 3, false},
                      MoveOn{"LastLevelCompletedStays", 5, 4, 4, Finished::Completed, 4, 4, false},
                      MoveOn{"LockedLastLevelPlayedStaysOnIt", 5, 1, 4, Finished::Completed, 1, 4, false},
                      MoveOn{"ShorterCampaignIsClampedOnRead", 3, 7, 7, Finished::None, 2, 2, false},
                      MoveOn{"EmptyCampaignLeavesStoredProgressAlone", 0, 3, 1, Finished::None, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 0 is completed and would unlock level 1 in the campaign. With masterLevelMode off the same
// call must leave both indices at 0.
TEST_F(ProgressWorld, TheDeveloperListDoesNotMoveTheCampaign) {
    StartRun();
    save->SetLevelCompleted(Id(0), 0);
    levels->masterLevelMode = false;
    levels->SetNextLevel();
    EXPECT_EQ(save->masterLevelsUnlocked(), 0);
    EXPECT_EQ(save->currentMasterLevelIndex(), 0);
}

// The campaign's buttons as they ship; without the animation phase the triggers they are sent stay set.
class CampaignListTest : public ProgressWorld {
protected:
    // These must match the parameter names in the button's state machine. Their order here is also
    // the order in which Sent joins them.
    static constexpr const char* kTriggers[] = {"Off", "Reveal", "On", "Success", "SuccessOn"};

    // Builds a campaign of the given size and its buttons under a bare frame. The component types
    // are registered before the template is loaded, because the template names them. Progress that
    // a test wants in place from the start has to be stored before this call, since StartRun
    // happens here.
    void StartList(int size) {
        campaignSize = size;
        StartRun();
        engine::RegisterAnimTypes();
        engine::RegisterUITypes();
        RegisterLocalisationTypes(); // the buttons' labels follow the language
        RegisterUIScreenTypes();     // and their goal pictures load through an image loader
        frame = GameObject::Create("Frame");
        levels->masterLevelSelectorFrame = frame;
        // The campaign's buttons as they ship, state machine and all.
        levels->masterLevelButtonAsset = engine::Template::Load("game/LevelButton");
        // This assertion only leaves StartList, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(levels->masterLevelButtonAsset);
        levels->ShowLevelSelector(0);
        levels->GenerateMasterListDisplay();
    }
    // The list as the level selector's transition shows it: the campaign moves on, then the routine.
    void ShowList() {
        // Each showing therefore also tries to advance the campaign. While the current level is
        // the furthest and unfinished, that changes nothing, so a test can show the list twice and
        // compare.
        levels->SetNextLevel();
        levels->ShowLevelList();
        Frame();
        Frame();
    }
    // Takes a level index and finds its button from the far end, because the last level is the
    // first child: in a list of 12, level 0 is child 11 and level 11 is child 0.
    LevelButton* Button(int index) const {
        return frame->transform()->GetChild(campaignSize - 1 - index)->gameObject()->GetComponent<LevelButton>();
    }
    // The triggers the button was sent since the last call, cleared.
    std::string Sent(int index) const {
        // Reading also clears, despite the const: the state is in the animator, not in the
        // fixture. A second call without a new showing returns an empty string. Several triggers
        // come back joined by spaces, so comparing with a single name also proves that no other
        // one was sent.
        auto* animator = Button(index)->anim.Get();
        std::string sent;
        for (const char* t : kTriggers)
            if (animator->GetBool(t)) {
                sent += sent.empty() ? t : std::string(" ") + t;
                animator->ResetTrigger(t);
            }
        return sent;
    }

    GameObject* frame = nullptr;
};

TEST_F(CampaignListTest, ButtonsStandLastLevelFirstAndTheListScrollsToTheCurrentOne) {
    ASSERT_NO_FATAL_FAILURE(StartList(12));
    // Checked fatally, as the child lookups below rely on this count.
    ASSERT_EQ(frame->transform()->childCount(), 12);
    EXPECT_EQ(frame->transform()->GetChild(0)->gameObject()->name(), "LevelButton(12)");
    EXPECT_EQ(frame->transform()->GetChild(11)->gameObject()->name(), "LevelButton(1)");
    EXPECT_EQ(Button(0)->levelNo, 0);
    ShowList();
    // The list index is the child position, 12 - 1 - 0 = 11, which is also the child the scroll
    // view must aim at.
    EXPECT_TRUE(log.Contains("Best level: 0, listIndex: 11, listSize: 12"));
    auto* scroll = screens->GetScreen("MasterLevelSelector")->GetComponentInChildren<ScrollIntoView>(true);
    EXPECT_EQ(scroll->localTargetElement.Get(), frame->transform()->GetChild(11)->gameObject());
}

// The reveal is played once because the showing itself is recorded in the level's status; the
// second showing finds that mark and sends the steady "On" instead.
TEST_F(CampaignListTest, FirstShowingRevealsLevelOneOnce) {
    ASSERT_NO_FATAL_FAILURE(StartList(4));
    ShowList();
    EXPECT_EQ(Sent(0), "Reveal");
    EXPECT_TRUE(save->GetStatus(Id(0))->levelShownUnlocked);
    // The 2 is the mark for having been shown unlocked. It stands alone here because the level has
    // not been completed.
    EXPECT_EQ(Stored("LS_" + Id(0)), 2);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Sent(i), "Off") << i;
    EXPECT_TRUE(Button(0)->button->interactable);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Button(i)->button->interactable) << "a locked level cannot be started";
    ShowList();
    EXPECT_EQ(Sent(0), "On");
}

// Status values are sums of marks: 1 for completed, 2 for shown unlocked, 4 for shown completed.
// The third level starts at 1 + 2, so its success is still owed, while the first two already have
// their 4.
TEST_F(CampaignListTest, CompletingTheFurthestLevelShowsItsSuccessAndRevealsTheNext) {
    // Levels 1 to 3 unlocked and shown; level 3 has just been completed.
    engine::PlayerPrefs::SetInt("SAVE_LAST_LEVEL", 2);
    engine::PlayerPrefs::SetInt("SAVE_CURRENT_LEVEL", 2);
    engine::PlayerPrefs::SetInt("LS_" + Id(0), 1 | 2 | 4);
    engine::PlayerPrefs::SetInt("LS_" + Id(1), 1 | 2 | 4);
    engine::PlayerPrefs::SetInt("LS_" + Id(2), 1 | 2);
    ASSERT_NO_FATAL_FAILURE(StartList(5));
    ShowList();
    // SetNextLevel ran at the start of the showing: index 2 was the furthest and completed, so
    // both indices went from 2 to 3 before the buttons were told what to show.
    EXPECT_EQ(save->masterLevelsUnlocked(), 3);
    EXPECT_EQ(save->currentMasterLevelIndex(), 3);
    EXPECT_EQ(StoredFile().value("SAVE_LAST_LEVEL", -1), 3) << "the unlock is written out at once";
    EXPECT_EQ(Sent(0), "SuccessOn");
    EXPECT_EQ(Sent(2), "Success");
    EXPECT_EQ(Sent(3), "Reveal");
    EXPECT_EQ(Sent(4), "Off");
    // The showing added the 4, which is what turns "Success" into "SuccessOn" next time.
    EXPECT_EQ(Stored("LS_" + Id(2)), 1 | 2 | 4);
    // Level index 3 is now current and unfinished, so this showing does not advance the campaign
    // and only the triggers change.
    ShowList();
    EXPECT_EQ(Sent(2), "SuccessOn");
    EXPECT_EQ(Sent(3), "On");
}

TEST_F(CampaignListTest, ASkippedLevelUnlocksTheNextAndShowsItsIcon) {
    ASSERT_NO_FATAL_FAILURE(StartList(3));
    ShowList();
    // Skipped after a first showing, so the next showing has to pick up the change on buttons that
    // already exist.
    save->SetLevelSkipped(Id(0), 0);
    ShowList();
    EXPECT_EQ(save->masterLevelsUnlocked(), 1);
    EXPECT_TRUE(Button(0)->skipIcon->activeSelf());
    EXPECT_FALSE(Button(1)->skipIcon->activeSelf());
}

TEST_F(CampaignListTest, TheLastLevelsFirstSuccessAsksForTheEndOfGameRatingOnce) {
    // With no delay the rating screen can appear within the two frames that ShowList runs.
    sys->EOGRatingShowDelay = 0;
    ASSERT_NO_FATAL_FAILURE(StartList(2));
    save->DebugUnlockAllLevels();
    // Index 1 is the last of the two levels, and its success has not been shown yet.
    save->SetLevelCompleted(Id(1), 1);
    GameObject* rating = screens->GetScreen("EOGRating");
    ShowList();
    EXPECT_TRUE(rating->activeSelf());
    // Hidden by hand so that a second request would be visible. The success is already marked as
    // shown by then, so the screen must stay off.
    rating->SetActive(false);
    ShowList();
    EXPECT_FALSE(rating->activeSelf());
}

// Under the cheat the buttons go straight to their steady states, "On" or "SuccessOn", and the
// shown marks are not set, so the reveal and success animations are not used up.
TEST_F(CampaignListTest, TheCheatOpensEveryLevelAndMarksNothing) {
    ASSERT_NO_FATAL_FAILURE(StartList(3));
    gm->cheatActive = true;
    save->SetLevelCompleted(Id(2), 2);
    ShowList();
    EXPECT_EQ(Sent(0), "On");
    EXPECT_EQ(Sent(2), "SuccessOn");
    // Nothing but level 0 was unlocked when the list was built, so this button is open only
    // because of the cheat.
    EXPECT_TRUE(Button(2)->button->interactable);
    EXPECT_FALSE(save->GetStatus(Id(0))->levelShownUnlocked);
    EXPECT_FALSE(save->GetStatus(Id(2))->levelShownCompleted);
}

TEST_F(CampaignListTest, HardLevelsWearTheBadgeAndLabelsShowOnlyForDebugging) {
    ASSERT_NO_FATAL_FAILURE(StartList(2));
    // Changed after the buttons were built, so the badge has to be decided when the list is shown.
    // The debug label below is likewise switched between two showings.
    levels->masterLevels.masterLevels[1]->difficultyRating = 7;
    ShowList();
    EXPECT_FALSE(Button(0)->hardBadge->activeSelf());
    EXPECT_TRUE(Button(1)->hardBadge->activeSelf());
    EXPECT_FALSE(Button(0)->label->gameObject()->activeSelf());
    gm->debugLabels = true;
    ShowList();
    EXPECT_TRUE(Button(0)->label->gameObject()->activeSelf());
}

// Initialise: texts and colours, in the campaign and the developer list.
struct ButtonLook {
    const char* name;
    bool campaign;
    const char* asset;
    bool rated;
    // Counts from 0 and is shown one higher; -1 means the level has no campaign number.
    int levelNo;
    const char* assetText;
    engine::Color colour;
    bool pressable;
};
void PrintTo(const ButtonLook& c, std::ostream* os) { *os << c.name; }

// Runs LevelButton::Initialise on a button put together by hand, once for each row of looks.
class ButtonLookTest : public ProgressWorld, public ::testing::WithParamInterface<ButtonLook> {};

// The parts that Initialise fills in are created and wired first, without the shipped template, so
// only the texts, the colour and the pressable state are tested.
TEST_P(ButtonLookTest, ShowsTheLevel) {
    const ButtonLook& c = GetParam();
    StartRun();
    levels->masterLevelMode = c.campaign;
    GameObject* obj = GameObject::Create("Button");
    auto* button = obj->AddComponent<LevelButton>();
    button->label = GameObject::Create("Label", obj->transform())->AddComponent<engine::Text>();
    button->assetName = GameObject::Create("Asset", obj->transform())->AddComponent<engine::Text>();
    button->levelNoText = GameObject::Create("Number", obj->transform())->AddComponent<engine::Text>();
    button->background = obj->AddComponent<engine::Image>();
    button->button = obj->AddComponent<engine::Button>();
    auto level = Level(6);
    level->assetName = c.asset;
    level->rated = c.rated;
    // Both ratings are set in all rows, so the unrated ones prove that the numbers are left out
    // when rated is false.
    level->difficultyRating = 7;
    level->funFactor = 5;
    button->Initialise(level, c.levelNo);
    EXPECT_EQ(button->label->text, "Level 7");
    EXPECT_EQ(button->assetName->text, c.assetText);
    // Index 6 reads "7", and -1 leaves the text empty.
    EXPECT_EQ(button->levelNoText->text, c.levelNo >= 0 ? std::to_string(c.levelNo + 1) : "");
    EXPECT_EQ(button->background->color, c.colour);
    EXPECT_EQ(button->button->interactable, c.pressable);
}

// In the developer list the colour tells the kinds apart: green for rated, white for unrated, cyan
// for the reference level. That last row is rated too and differs from the green one only in its
// asset name, so the name takes precedence. The developer rows have no number and are still
// pressable, unlike the campaign row without one.
INSTANTIATE_TEST_SUITE_P(
    Looks, ButtonLookTest,
    ::testing::Values(
        ButtonLook{
            "CampaignRated", true, "levels/TL_007.txt", true, 6, "D:7 | F:5   levels/TL_007.txt", {1, 1, 1, 1}, true},
        ButtonLook{"CampaignWithoutNumber",
                   true,
                   "levels/TL_007.txt",
                   false,
                   -1,
                   "*****UNRATED*****levels/TL_007.txt",
                   {0.5f, 0.5f, 0.5f, 1},
                   false},
        ButtonLook{"DeveloperRated",
                   false,
                   "levels/TL_007.txt",
                   true,
                   -1,
                   "D:7 | F:5   levels/TL_007.txt",
                   {0, 1, 0, 1},
                   true},
        ButtonLook{"DeveloperTest",
                   false,
                   "levels/TL_007.txt",
                   false,
                   -1,
                   "*****UNRATED*****levels/TL_007.txt",
                   {1, 1, 1, 1},
                   true},
        ButtonLook{"DeveloperReference",
                   false,
                   "levels/TL__ref.txt",
                   true,
                   -1,
                   "D:7 | F:5   levels/TL__ref.txt",
                   {0, 1, 1, 1},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Presses the same button twice, first during a screen transition and then after it, so the only
// difference between being ignored and starting the level is the transition flag.
TEST_F(ProgressWorld, PressingAButtonStartsItsLevelUnlessATransitionRuns) {
    StartRun();
    GameObject* obj = GameObject::Create("Button");
    auto* button = obj->AddComponent<LevelButton>();
    auto level = Level(2);
    level->assetName = "levels/TL_TUT_03.txt";
    button->Initialise(level, 2);

    screens->transitioning = true;
    button->ButtonPressed();
    // The ignored press must leave no trace: neither the game state nor the current level may have
    // changed.
    EXPECT_EQ(gm->state, eState::ES_OFF);
    EXPECT_EQ(levels->currentLevel, nullptr);

    screens->transitioning = false;
    // Choosing a level writes its description here, so the text has to exist before the press that
    // counts.
    levels->levelInfo = GameObject::Create("Info")->AddComponent<engine::Text>();
    button->ButtonPressed();
    EXPECT_EQ(gm->state, eState::ES_GAME_START);
    EXPECT_EQ(levels->currentLevel, level);
    EXPECT_TRUE(levels->isTutorialLevel);
    // The number is the index plus one, 2 giving "3: ". The call with -1 further down drops that
    // prefix.
    EXPECT_EQ(levels->levelInfo->text, "3: levels/TL_TUT_03.txt : Level 3");
    EXPECT_EQ(save->currentMasterLevelIndex(), 2);
    EXPECT_EQ(Stored("SAVE_CURRENT_LEVEL"), 2);

    levels->LevelSelected(Level(0), -1); // from the developer list: the campaign stays where it is
    EXPECT_EQ(levels->levelInfo->text, "levels/TL_001.txt : Level 1");
    // The flag is worked out anew for each chosen level, so it does not linger from the tutorial
    // level before.
    EXPECT_FALSE(levels->isTutorialLevel);
    // With -1 there is no campaign index to store, and the 2 from the button press must survive.
    EXPECT_EQ(save->currentMasterLevelIndex(), 2);
}

} // namespace
