// The options menu, the clear-progress question, the end-of-game rating and the designer's cheats of the
// shipped main scene, driven by taps as a player (or a designer, through the debug screen) reaches them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/SoundManager.h"
#include "core/Vibration.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "game/CurrencyManager.h"
#include "game/LevelButton.h"
#include "game/RatingManager.h"
#include "game/SaveData.h"
#include "localisation/Localization.h"
#include "tests/support/PlayerScreens.h"
#include "tests/support/RecordingAnalytics.h"
#include "ui/ImageLoader.h"
#include "ui/ImageLoaderManager.h"
#include "ui/ToggleButton.h"

namespace {

using eState = GameManager::eState;
using Currency = CurrencyManager::eCurrencies;

// The path ends in a slash, so a control's bare name completes it. As a plain character pointer it
// can't be added to a literal, so one side of each concatenation has to be a std::string.
constexpr const char* kOptions = "Canvas/OptionsMenu/Panel/";

// Many of the helpers return bool, so a test chains steps with && inside one ASSERT_TRUE. The
// first step that fails stops the later ones, and a press is not followed by a wait when it found
// nothing to press.
class Menus : public gametest::PlayerScreens {
protected:
    bool OptionsOpen() const { return ScreenOn("OptionsMenu"); }
    // Takes the name relative to the options panel, so "Language2" presses
    // "Canvas/OptionsMenu/Panel/Language2". The options menu has to be open already. The wait
    // afterwards gives labels and switches time to follow before they are read.
    bool PressOption(const std::string& name) { return Press(kOptions + name) && Settle(10); }
    // A hidden single screen plays its clip out before it goes off.
    bool Gone(const std::string& screen) {
        // True says that the screen is off now, not that it was ever on. Where the closing itself
        // is being tested, the test first has to establish that the screen was showing.
        return RunUntil([&] { return !ScreenOn(screen); }, 120);
    }
    bool CloseOptions() { return Press(std::string(kOptions) + "CloseButton") && Gone("OptionsMenu"); }
    std::string Shown(const std::string& label) const {
        engine::GameObject* obj = Find(label);
        return obj ? obj->GetComponent<engine::Label>()->text : "<none>";
    }
    // The debug screen's key, then the cheat row's button.
    bool Cheat(const std::string& button) { return PressOnDebugScreen(button); }
    // The index counts from 0, while CampaignButton counts from 1: LevelId(0) and
    // CampaignButton(1) mean the same level. For the last level that gives index Campaign() - 1
    // and button Campaign().
    const std::string& LevelId(int index) const { return levels->masterLevels.masterLevels[index]->uniqueID; }
    int Campaign() const { return static_cast<int>(levels->masterLevels.masterLevels.size()); }
    // Sources of the sound that play now (a sound just started counts).
    int Playing(const char* name) const {
        // find is used rather than operator[], which would add an entry for an unknown name. An
        // unknown name therefore counts 0, the same as a silent sound, so a zero says more beside
        // a later count of 1 for the same name.
        auto found = SoundManager::sInst->audioSet.find(name);
        if (found == SoundManager::sInst->audioSet.end()) return 0;
        int n = 0;
        // An empty reference is skipped by the short circuit before isPlaying is reached. Each
        // source that passes both tests adds one, so two overlapping plays of a sound on two
        // sources count 2.
        for (const auto& ref : found->second.sources) n += ref && ref.Get()->isPlaying();
        return n;
    }
    // Counts log entries, not occurrences: an entry that holds the text twice still adds one.
    // Tests use the count to show that something happened exactly once.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& entry : log.entries) n += entry.text.find(text) != std::string::npos;
        return n;
    }

    // As a fixture member it is built before SetUp runs and stays until the test body has
    // finished, so a test can read what was recorded at its end.
    analyticstest::RecordingAnalytics analytics; // the events the game recorded
};

TEST_F(Menus, OptionsOpenFromTheTitleTheListsAndThePauseMenuAndCloseAgain) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(Press("Canvas/TitleScreen/OptionsButton"));
    // The sounds are counted straight after the press, before Settle runs the game on, because a
    // short sound could have ended by then.
    EXPECT_EQ(Playing("BUTTONSELECT"), 1) << "opening: the select sound";
    EXPECT_EQ(Playing("BUTTONCANCEL"), 0);
    ASSERT_TRUE(Settle(10));
    EXPECT_TRUE(OptionsOpen()) << "from the title";
    // CloseOptions is not used here, since it returns only after the menu has gone, and the cancel
    // sound has to be counted right after the press.
    ASSERT_TRUE(Press(std::string(kOptions) + "CloseButton"));
    EXPECT_EQ(Playing("BUTTONCANCEL"), 1) << "closing: the cancel sound";
    EXPECT_TRUE(Gone("OptionsMenu"));

    ASSERT_TRUE(Press("Canvas/TitleScreen/PlayButton") && Settle());
    ASSERT_TRUE(Press("Canvas/OptionsButton/Button") && Settle(10));
    EXPECT_TRUE(OptionsOpen()) << "from the campaign list";
    // The same button closes it again (the menu's dim covers it, so the scene's own binding is called).
    gm->ToggleOptions();
    EXPECT_TRUE(Gone("OptionsMenu"));

    ASSERT_TRUE(StartLevel(Find(CampaignButton(1))) && Pause());
    ASSERT_TRUE(Press("GameFlow/Canvas/PauseMenu/Buttons/Options") && Settle(10));
    EXPECT_TRUE(OptionsOpen()) << "from the pause menu, while the game stands still";
    EXPECT_TRUE(CloseOptions());
    EXPECT_TRUE(gm->paused) << "closing the options goes back to the pause menu";
    EXPECT_TRUE(ScreenOn("PauseMenu"));
    EXPECT_EQ(Errors(), "");
}

// Two starts are compared. The first run turns both sound switches and vibration off and picks
// another language, then the second run shows which of those choices came back. Pressing switches
// again afterwards proves they work in both directions.
TEST_F(Menus, EverySwitchWorksAndTheStoredOnesAreKeptForTheNextStart) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(Press("Canvas/TitleScreen/OptionsButton") && Settle(10));
    ASSERT_TRUE(PressOption("SoundSFX") && PressOption("SoundMusic") && PressOption("Vibration"));
    ASSERT_TRUE(PressOption("Language2"));
    EXPECT_FALSE(SoundManager::soundModeSFX());
    EXPECT_FALSE(SoundManager::soundModeMusic());
    EXPECT_FALSE(Vibration::UseVibration());
    EXPECT_EQ(Localization::sInst->GetLanguageName(), "German");
    EXPECT_EQ(Shown(std::string(kOptions) + "Title"), "Optionen") << "every label follows at once";
    // Each switch shows its state: the off look of the sound switches, the off picture of the vibration one.
    for (const char* toggle : {"SoundSFX", "SoundMusic"}) {
        // Both looks are checked because they are separate objects: switching one on without
        // switching the other off would show the two on top of each other.
        EXPECT_TRUE(Find(kOptions + std::string(toggle) + "/Off")->activeSelf()) << toggle;
        EXPECT_FALSE(Find(kOptions + std::string(toggle) + "/On")->activeSelf()) << toggle;
    }
    EXPECT_EQ(Find(std::string(kOptions) + "Vibration/State")->GetComponent<engine::Image>()->sprite, "ui/SwitchOff");

    // A new start reads what was kept, not what this run still holds; vibration is kept by nobody.
    SoundManager::SetSoundModeSFX(true);
    SoundManager::SetSoundModeMusic(true);
    Restart();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    EXPECT_FALSE(SoundManager::soundModeSFX());
    EXPECT_FALSE(SoundManager::soundModeMusic());
    EXPECT_TRUE(Vibration::UseVibration()) << "vibration is on at every start";
    EXPECT_EQ(Localization::sInst->GetLanguageName(), "German");
    EXPECT_EQ(Shown("Canvas/TitleScreen/PlayButton/Label"), "Spielen");
    // Read before the options button is pressed in this run, so the switches must have taken over
    // the stored state without the menu being opened first.
    for (const char* toggle : {"SoundSFX", "SoundMusic"})
        EXPECT_FALSE(Find(kOptions + std::string(toggle))->GetComponent<ToggleButton>()->isOn) << toggle;

    ASSERT_TRUE(Press("Canvas/TitleScreen/OptionsButton") && Settle(10));
    // The same press now works the other way for sound effects, from off to on, while vibration
    // goes from on to off. Music is left alone and is not checked again.
    ASSERT_TRUE(PressOption("SoundSFX") && PressOption("Vibration") && PressOption("Language0"));
    EXPECT_TRUE(SoundManager::soundModeSFX());
    EXPECT_FALSE(Vibration::UseVibration());
    EXPECT_EQ(Localization::sInst->GetLanguageName(), "English");
    EXPECT_EQ(Errors(), "");
}

// Each language's button names it in itself, whatever the current language, and the current language's
// button is lit; the title's localised picture follows the choice.
TEST_F(Menus, EachLanguageButtonReadsInItsOwnLanguageAndTheCurrentOneIsLitAndThePicturesFollow) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(Press("Canvas/TitleScreen/OptionsButton") && Settle(10));
    Localization* l = Localization::sInst;
    // The position in the array is the language index, the same number that ends the button names
    // "Language0" to "Language3". A new language needs an entry here and a higher bound in the
    // button loop below.
    const char* names[] = {"English", "Fran\u00e7ais", "Deutsch", "\u7b80\u4f53\u4e2d\u6587"};
    auto look = [&](int button) {
        engine::GameObject* obj = Find(kOptions + std::string("Language") + std::to_string(button));
        return obj ? obj->GetComponent<engine::Image>()->color : engine::Color{};
    };
    // The closing 0 adds the step from the last language back to the first, so a label or picture
    // that changes only on the way up is caught too.
    for (int current : {0, 1, 2, 3, 0}) {
        ASSERT_TRUE(PressOption("Language" + std::to_string(current)));
        ASSERT_EQ(l->currentLanguage, current);
        for (int button = 0; button < 4; ++button) {
            const std::string label = kOptions + std::string("Language") + std::to_string(button) + "/Label";
            // This check and the next literal one work as a pair. The label must equal the table's
            // text for the button's own language, and that text must equal the name written out
            // above, so a wrong table entry can't hide behind a label that repeats it.
            EXPECT_EQ(Shown(label), Localization::GetText("#THIS_LANGUAGE", button))
                << "button " << button << " in language " << current;
            EXPECT_EQ(Localization::GetText("#THIS_LANGUAGE", button, true), names[button]);
            const engine::Color lit{0.72f, 0.28f, 0.06f, 1};
            // Comparing two booleans covers both directions at once. With current 2, button 2 has
            // to be lit and buttons 0, 1 and 3 must not be; a second lit button fails just as a
            // missing one does.
            EXPECT_EQ(look(button) == lit, button == current) << "button " << button << " in language " << current;
        }
        // The title's line is a picture of its own in each language.
        EXPECT_EQ(Find("Canvas/TitleScreen/Tagline")->GetComponent<engine::Image>()->sprite,
                  "ui/Tagline_" + l->knownLanguages[current]);
    }
    EXPECT_EQ(Errors(), "");
}

// Progress as a player has it: three levels unlocked, the first won and rated, a skip spent.
class ClearingProgress : public Menus {
protected:
    // Written before the scene loads, so the game starts with this progress. The number acts as
    // the highest open index: 3 lets CampaignButton(4) be started, and the 0 left after clearing
    // opens button 1 alone.
    void BeforeLoad() override {
        engine::PlayerPrefs::SetInt("SAVE_LAST_LEVEL", 3);
        engine::PlayerPrefs::SetInt("SAVE_CURRENT_LEVEL", 3);
    }
    // Needs the loaded scene, because it goes through the singletons. Ratings 4 and 5 are non-zero
    // and one skip is taken, so the later checks for 0 and for the starting count can only hold if
    // a reset took place.
    void PlayedSome() {
        SaveData* save = SaveData::sInst;
        save->SetLevelCompleted(LevelId(0), 0);
        save->SetLevelRating(LevelId(0), 0, 4, 5);
        CurrencyManager::sInst->DrawCurrency(Currency::EC_SKIPS, 1);
    }
    static std::string Skips() { return CurrencyManager::sInst->GetCurrencyString(Currency::EC_SKIPS); }
    // Goes through the options button that the level lists show, so a list must be on screen. The
    // route through a level's pause menu has its own button, and the test presses that one itself.
    bool AskToClear() {
        return Press("Canvas/OptionsButton/Button") && Settle(10) && PressOption("ClearProgressButton");
    }
};

TEST_F(ClearingProgress, AsksFirstThenResetsCampaignCurrenciesAndRatingsOnceForADoubleTap) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    PlayedSome();
    // Taken after PlayedSome, so it holds the count with one skip spent. The check after clearing
    // expects a different text, which shows the skip count really moved.
    const std::string skips = Skips();
    ASSERT_TRUE(Press("Canvas/TitleScreen/PlayButton") && Settle());

    ASSERT_TRUE(AskToClear());
    EXPECT_TRUE(ScreenOn("ClearProgressConfirm"));
    ASSERT_TRUE(Press("Canvas/ClearProgressConfirm/Panel/NoButton"));
    EXPECT_TRUE(Gone("ClearProgressConfirm"));
    EXPECT_TRUE(OptionsOpen()) << "no: back to the options";
    EXPECT_EQ(SaveData::sInst->masterLevelsUnlocked(), 3) << "no: nothing cleared";
    gm->ToggleOptions();
    ASSERT_TRUE(Gone("OptionsMenu"));

    // From the pause menu of a level, where the way back waits for the tiles to fly out before the overlay
    // covers the screen: two taps in a row on "Yes", the second while the question fades away.
    ASSERT_TRUE(StartLevel(Find(CampaignButton(4))) && Pause());
    ASSERT_TRUE(Press("GameFlow/Canvas/PauseMenu/Buttons/Options") && Settle(10));
    ASSERT_TRUE(PressOption("ClearProgressButton"));
    int toList = 0;
    // Subscribed only now, with the level already running, so the earlier arrival at the list is
    // not counted. From here each change into the list state adds one, and a second way back would
    // make it 2.
    gm->onStateChanged.Subscribe([&](eState, eState now) { toList += now == eState::ES_LEVEL_SELECTOR; });
    engine::GameObject* yes = Find("Canvas/ClearProgressConfirm/Panel/YesButton");
    // Only the first tap has to land. The second one's result is ignored, since the button may or
    // may not still take it; what matters is the single return and the single log line checked
    // below.
    ASSERT_TRUE(Tap(yes));
    Tap(yes);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(toList, 1) << "one way back to the list";
    EXPECT_EQ(Logged("All PROGRESS DELETED"), 1);
    EXPECT_TRUE(Gone("ClearProgressConfirm"));
    EXPECT_TRUE(Gone("OptionsMenu"));

    SaveData* save = SaveData::sInst;
    EXPECT_EQ(save->masterLevelsUnlocked(), 0);
    EXPECT_EQ(save->currentMasterLevelIndex(), 0);
    const SaveData::LevelStatus* first = save->GetStatus(LevelId(0));
    // An assertion rather than an expectation, because the lines after it dereference the pointer.
    // A cleared level is expected to keep a status entry with reset values, not to lose the entry.
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->levelCompleted);
    EXPECT_EQ(first->ratingDifficulty, 0);
    EXPECT_EQ(first->ratingFun, 0);
    EXPECT_NE(Skips(), skips);
    EXPECT_EQ(Skips(), std::to_string(gm->sys->startingSkipCount)) << "the skips start again";
    // The list shows it: the campaign again, level 1 open and level 2 locked.
    EXPECT_TRUE(ScreenOn("MasterLevelSelector"));
    EXPECT_TRUE(Pressable(CampaignButton(1)));
    EXPECT_FALSE(Pressable(CampaignButton(2)));
    EXPECT_EQ(StateOf(CampaignButton(2)), "Off");
    EXPECT_EQ(Errors(), "");
}

// The campaign's progress is cleared here as well, from 3 to 0, although the request came from the
// other list. What differs is the way back: the mode and the visible screen must stay those of the
// developer list.
TEST_F(ClearingProgress, FromTheDeveloperListReturnsToThatList) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(OpenDeveloperList());
    ASSERT_TRUE(AskToClear());
    ASSERT_TRUE(Press("Canvas/ClearProgressConfirm/Panel/YesButton") && Settle());
    EXPECT_FALSE(levels->masterLevelMode);
    EXPECT_TRUE(ScreenOn("LevelSelector"));
    EXPECT_FALSE(ScreenOn("MasterLevelSelector"));
    EXPECT_EQ(SaveData::sInst->masterLevelsUnlocked(), 0);
}

TEST_F(Menus, TheLastLevelsFirstWinShowsTheEndOfGameRatingOnceAndItsCloseRecordsTheBars) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    // The player has just won the campaign's last level.
    SaveData* save = SaveData::sInst;
    const int last = Campaign() - 1;
    // The unlocked value is an index like the current level, so the last level is Campaign() - 1
    // in all three calls. The win is written straight into the save data, and showing the list is
    // then enough to bring up the rating.
    save->SetMasterLevelsUnlocked(last);
    save->SetCurrentLevel(last);
    save->SetLevelCompleted(LevelId(last), last);
    ASSERT_TRUE(Press("Canvas/TitleScreen/PlayButton"));
    ASSERT_TRUE(RunUntil([&] { return ScreenOn("EOGRating"); }, 180)) << "after the settings' delay";
    ASSERT_TRUE(Settle(10));

    ASSERT_TRUE(Press("Canvas/EOGRating/Panel/Visuals/Star4"));
    ASSERT_TRUE(Press("Canvas/EOGRating/Panel/Gameplay/Star2"));
    ASSERT_TRUE(Press("Canvas/EOGRating/Panel/CloseButton"));
    EXPECT_TRUE(Gone("EOGRating"));
    // The numbers come from the stars pressed, Star4 for the visuals and Star2 for the gameplay.
    // The third bar was not touched and is recorded as 0.
    EXPECT_TRUE(analytics.Contains("EOGRating Visuals=4 Gameplay=2 PlayOnMobile=0")) << analytics.Text();

    // The next showing of the list asks no more.
    ASSERT_TRUE(Press("Canvas/MasterLevelSelector/BackButton") && Settle());
    ASSERT_TRUE(Press("Canvas/TitleScreen/PlayButton") && Settle());
    // The rating comes up only after a delay, so a check right after the list opens would find it
    // absent in either case. These frames, two seconds at 60 a second, give it time to appear
    // wrongly.
    Frame(120);
    EXPECT_EQ(StateOf(CampaignButton(last + 1)), "SuccessOn");
    EXPECT_FALSE(ScreenOn("EOGRating"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(Menus, WithTheCheatOnALevelIsFinishedRatedAndEveryLevelUnlocked) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(OpenCampaign());
    // Pressed in the list first to show that the button does nothing there. The same button wins
    // the level further down, once one is in play.
    ASSERT_TRUE(Cheat("Finish"));
    EXPECT_EQ(gm->state, eState::ES_LEVEL_SELECTOR) << "no win outside play";

    ASSERT_TRUE(Cheat("UnlockAll"));
    const int last = Campaign() - 1;
    EXPECT_EQ(SaveData::sInst->masterLevelsUnlocked(), last);
    EXPECT_TRUE(Pressable(CampaignButton(last + 1)));

    ASSERT_TRUE(Cheat("Cheat"));
    EXPECT_TRUE(gm->cheatActive);
    EXPECT_TRUE(ScreenOn("CheatActive"));

    // A rated level of the campaign that is not hard yet: rated 7 it shows the hard badge at the next refresh.
    const int pick = 7;
    // A reference to the level's own definition, not a copy, so the checks after submitting read
    // what the rating panel wrote. Index 7 belongs to CampaignButton(8), hence the pick + 1
    // wherever a button is meant.
    TileLevelDef& def = *levels->masterLevels.masterLevels[pick];
    ASSERT_LT(def.difficultyRating, gm->sys->hardLevelRatingThreshold);
    ASSERT_TRUE(StartLevel(Find(CampaignButton(pick + 1))));
    ASSERT_TRUE(Cheat("Rate"));
    ASSERT_TRUE(ScreenOn("RatingPanel"));
    auto* difficulty = Find("Canvas/RatingPanel/Panel/DifficultySlider")->GetComponent<engine::Slider>();
    auto* fun = Find("Canvas/RatingPanel/Panel/FunSlider")->GetComponent<engine::Slider>();
    EXPECT_EQ(difficulty->value(), static_cast<float>(def.difficultyRating)) << "the level's own values";
    const std::string values = "Canvas/RatingPanel/Panel/";
    EXPECT_EQ(Shown(values + "DifficultySlider/Value"), std::to_string(def.difficultyRating)) << "shown beside it";
    EXPECT_EQ(Shown(values + "FunSlider/Value"), std::to_string(def.funFactor));
    // Set on the slider itself rather than by dragging. The text beside it has to follow at once,
    // and the definition is checked only after the submit button.
    difficulty->SetValue(7);
    fun->SetValue(4);
    EXPECT_EQ(Shown(values + "DifficultySlider/Value"), "7");
    EXPECT_EQ(Shown(values + "FunSlider/Value"), "4");
    ASSERT_TRUE(Press("Canvas/RatingPanel/Panel/SubmitButton"));
    EXPECT_TRUE(Gone("RatingPanel"));
    EXPECT_TRUE(def.rated);
    EXPECT_EQ(def.difficultyRating, 7);
    EXPECT_EQ(def.funFactor, 4);

    ASSERT_TRUE(Cheat("Finish"));
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_GAME_SUCCESS; }, 10));
    ASSERT_TRUE(Settle(30) && Press("GameFlow/Canvas/GameSuccess/Proceed") && Settle());
    EXPECT_TRUE(Find(CampaignButton(pick + 1) + "/Hard")->activeSelf()) << "the hard badge follows the rating";
    EXPECT_TRUE(SaveData::sInst->GetStatus(def.uniqueID)->levelCompleted);

    // The same button switches the cheat off again, and its on-screen sign must go with it.
    ASSERT_TRUE(Cheat("Cheat"));
    EXPECT_FALSE(gm->cheatActive);
    EXPECT_TRUE(Gone("CheatActive"));
    EXPECT_EQ(Errors(), "");
}

// A designer rating lasts for the run in the developer list too: cleared, the level comes back unrated
// with its values kept.
TEST_F(Menus, ADesignerRatingInTheDeveloperListLastsForTheRun) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(OpenDeveloperList());
    // Finds a button by its level's asset name, so the test does not depend on the button object
    // or its place in the list surviving the trip into the level. Children without a LevelButton
    // are skipped, and nullptr means the level is not listed.
    auto buttonOf = [&](const std::string& asset) -> LevelButton* {
        for (engine::Transform* child : Find(gametest::kDeveloperFrame)->transform()->children())
            if (auto* b = child->gameObject()->GetComponent<LevelButton>(); b && b->levelDef->assetName == asset)
                return b;
        return nullptr;
    };
    engine::GameObject* first = Find(gametest::kDeveloperFrame)->transform()->GetChild(0)->gameObject();
    // Copied into a string of its own, so the name remains usable for the later lookup whatever
    // happens to the first button.
    const std::string asset = first->GetComponent<LevelButton>()->levelDef->assetName;
    ASSERT_TRUE(StartLevel(first, false));
    auto* difficulty = Find("Canvas/RatingPanel/Panel/DifficultySlider")->GetComponent<engine::Slider>();
    auto* fun = Find("Canvas/RatingPanel/Panel/FunSlider")->GetComponent<engine::Slider>();
    ASSERT_TRUE(Cheat("Rate"));
    difficulty->SetValue(7);
    fun->SetValue(4);
    ASSERT_TRUE(Press("Canvas/RatingPanel/Panel/SubmitButton") && Gone("RatingPanel"));
    ASSERT_TRUE(Cheat("Rate"));
    ASSERT_TRUE(Press("Canvas/RatingPanel/Panel/ClearButton") && Gone("RatingPanel"));

    // This test never presses the Cheat button, yet finishing is still expected to win a level
    // that is in play.
    ASSERT_TRUE(Cheat("Finish"));
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_GAME_SUCCESS; }, 10));
    ASSERT_TRUE(Settle(30) && Press("GameFlow/Canvas/GameSuccess/Proceed") && Settle());
    ASSERT_TRUE(ScreenOn("LevelSelector"));
    LevelButton* again = buttonOf(asset);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->assetName->text, "*****UNRATED*****" + asset);
    EXPECT_EQ(again->levelDef->difficultyRating, 7) << "the values stay";
    EXPECT_EQ(again->levelDef->funFactor, 4);

    ASSERT_TRUE(StartLevel(again->gameObject(), false));
    ASSERT_TRUE(Cheat("Rate"));
    EXPECT_EQ(difficulty->value(), 7) << "marked rated again, it shows its previous values";
    EXPECT_EQ(fun->value(), 4);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Menus, TheRatingPanelWithoutACurrentLevelLogsAndChangesNothing) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    ASSERT_EQ(levels->currentLevel, nullptr);
    RatingManager::sInst->StartRating();
    Frame();
    EXPECT_FALSE(ScreenOn("RatingPanel"));
    EXPECT_EQ(Logged("no current level to rate"), 1);
    RatingManager::sInst->Submit();
    RatingManager::sInst->Clear();
    // The panel is put on screen by hand, because without a current level StartRating leaves it
    // hidden. Otherwise the check after Cancel would pass with nothing to hide.
    screens->ShowScreenSingle("RatingPanel", false, false);
    ASSERT_TRUE(Settle(10));
    RatingManager::sInst->Cancel();
    EXPECT_TRUE(Gone("RatingPanel")) << "cancel still hides it";
}

TEST_F(Menus, ClearingARatingKeepsItsValuesAndCancelChangesNothing) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PlayFirstLevel());
    TileLevelDef& def = *levels->currentLevel;
    // Plain copies of the values from before any rating, since def itself changes with the level
    // and could not serve as its own yardstick.
    const int difficulty = def.difficultyRating, fun = def.funFactor;
    const bool rated = def.rated;
    RatingManager* rating = RatingManager::sInst;
    rating->StartRating();
    ASSERT_TRUE(Settle(10));
    EXPECT_EQ(Shown("Canvas/RatingPanel/Panel/Header"), rated ? "RATED" : "");
    Find("Canvas/RatingPanel/Panel/FunSlider")->GetComponent<engine::Slider>()->SetValue(9);
    rating->Cancel();
    EXPECT_EQ(def.funFactor, fun);
    EXPECT_EQ(def.rated, rated);

    rating->StartRating();
    // Submitted without touching a slider, so the level's own values must be written back. The fun
    // slider was left at 9 by the cancelled attempt; if StartRating did not set it afresh, that 9
    // would land in def and the last check would fail.
    rating->Submit();
    rating->StartRating();
    ASSERT_TRUE(Settle(10));
    EXPECT_EQ(Shown("Canvas/RatingPanel/Panel/Header"), "RATED");
    rating->Clear();
    EXPECT_FALSE(def.rated);
    EXPECT_EQ(def.difficultyRating, difficulty);
    EXPECT_EQ(def.funFactor, fun);
}

} // namespace

namespace {

// The campaign list's goal pictures: scrolled from the first level to the last and back, only the buttons
// near the screen hold their picture, and the picture cache holds no more than they show.
TEST_F(Menus, ScrollingTheCampaignListLoadsOnlyThePicturesNearTheScreen) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(OpenCampaign());
    engine::GameObject* frame = Find(gametest::kCampaignFrame);
    auto* scroll = Find("Canvas/MasterLevelSelector/LevelList")->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(frame && scroll);
    // Buttons whose rectangle overlaps the widened view, and buttons that hold their picture.
    auto count = [&](int& inView, int& loaded, std::set<std::string>& pictures) {
        // The counts are reset on each call, so the caller's variables can be reused. Inside this
        // lambda the name loaded means the parameter and hides the fixture's flag of the same
        // name.
        inView = loaded = 0;
        pictures.clear();
        const engine::Rect view = ImageLoaderManager::canvasRect;
        for (int i = 0; i < frame->transform()->childCount(); ++i) {
            engine::GameObject* button = frame->transform()->GetChild(i)->gameObject();
            auto* loader = button->transform()->Find("GoalIcon")->gameObject()->GetComponent<ImageLoader>();
            inView += view.Overlaps(engine::UIRect::WorldBox(*button->transform()));
            if (loader->imageLoaded) {
                ++loaded;
                // A set, because buttons may share a picture: three loaded buttons with two
                // different pictures count 3 in loaded but 2 here, which is how the texture count
                // sees them.
                pictures.insert(loader->imageName);
            }
        }
    };
    int inView = 0, loadedNow = 0;
    std::set<std::string> pictures;
    count(inView, loadedNow, pictures);
    // Without a loaded picture at the start, the upper limits checked while scrolling would hold
    // even if no picture were ever loaded.
    ASSERT_GT(loadedNow, 0);
    ASSERT_LT(inView, Campaign()) << "the list is longer than the view";
    const int textures = engine::Pictures::LoadedTextureCount();
    // Everything that is not a goal picture is taken as a fixed base. With 30 textures and 8
    // different goal pictures it is 22, so a later total of 33 would mean 11 goal pictures in the
    // cache. Nothing else may load or drop textures during the scroll.
    const int others = textures - static_cast<int>(pictures.size()); // the pictures of everything else

    auto scrollTo = [&](float from, float to) {
        // Runs 61 steps, so both ends are hit exactly; from 0 to 1, step 30 stands at 0.5. Each
        // step gets a frame of its own, so the loaders are checked all along the way and not just
        // at the ends.
        for (int step = 0; step <= 60; ++step) {
            scroll->SetVerticalNormalizedPosition(from + (to - from) * static_cast<float>(step) / 60);
            Frame();
            int in = 0, held = 0;
            std::set<std::string> shown;
            count(in, held, shown);
            EXPECT_LE(held, in) << "step " << step;
            EXPECT_LE(engine::Pictures::LoadedTextureCount() - others, in) << "step " << step;
        }
    };
    const float start = scroll->verticalNormalizedPosition();
    scrollTo(start, 1);
    count(inView, loadedNow, pictures);
    EXPECT_TRUE(Find(CampaignButton(Campaign()))
                    ->transform()
                    ->Find("GoalIcon")
                    ->gameObject()
                    ->GetComponent<ImageLoader>()
                    ->imageLoaded)
        << "the last level's picture at the top";
    scrollTo(1, start);
    // Two more frames let the last loads and releases finish. The check after them asks for
    // equality, not a limit, so a picture kept too long fails as surely as one not loaded again.
    Frame(2);
    EXPECT_EQ(engine::Pictures::LoadedTextureCount(), textures) << "back where it started";
    EXPECT_EQ(Errors(), "");
}

} // namespace

namespace {

TEST_F(Menus, ADoubleTapOnTheSkipQuestionsYesSpendsOneSkip) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PlayFirstLevel() && AskToSkip());
    // Read while the question is open but before "Yes" is tapped, so it is the count before any
    // skip is spent.
    const std::string before = CurrencyManager::sInst->GetCurrencyString(Currency::EC_SKIPS);
    int skipped = 0;
    gm->onStateChanged.Subscribe([&](eState, eState now) { skipped += now == eState::ES_GAME_SKIPPED; });
    engine::GameObject* yes = Find("GameFlow/Canvas/SkipConfirm/Panel/Yes");
    ASSERT_TRUE(Tap(yes));
    Tap(yes);
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_LEVEL_SELECTOR; }, 600) && Settle());
    EXPECT_EQ(skipped, 1);
    // The count is shown as a plain number, which stoi needs. If it read "3" before, "2" is
    // expected now; a second tap that also spent a skip would give "1".
    EXPECT_EQ(CurrencyManager::sInst->GetCurrencyString(Currency::EC_SKIPS), std::to_string(std::stoi(before) - 1));
}

} // namespace
