/*
 * Loads the tile palette, the campaign and an optional test level on waking, then runs level
 * selection from showing the screen to starting the chosen level. masterLevelMode decides which
 * screen and which list are used. ShowLevelSelector finds the scroll view that ShowLevelListCR
 * later moves, so it should run first if the list is to scroll. Campaign buttons are built once
 * and refreshed at each showing, while the developer list is rebuilt each time. Stored progress
 * lives in SaveData, which SetNextLevel and LevelSelected update.
 */
#include "game/LevelManager.h"

#include "core/Global.h"
#include "data/TileLevelFile.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LevelButton.h"
#include "game/SaveData.h"
#include "ui/ScreenManager.h"
#include "ui/ScrollIntoView.h"

void LevelManager::RegisterType() {
    engine::TypeRegistry::Register<LevelManager>("LevelManager")
        .Field("tileDatabaseAsset", &LevelManager::tileDatabaseAsset)
        .Field("masterLevelsAsset", &LevelManager::masterLevelsAsset)
        .Field("testLevelAsset", &LevelManager::testLevelAsset)
        .Field("levelsLabel", &LevelManager::levelsLabel)
        .Field("levelButtonTemplate", &LevelManager::levelButtonTemplate)
        .Field("masterLevelButtonTemplate", &LevelManager::masterLevelButtonTemplate)
        .Field("levelSelectorFrame", &LevelManager::levelSelectorFrame)
        .Field("masterLevelSelectorFrame", &LevelManager::masterLevelSelectorFrame)
        .Field("masterLevelMode", &LevelManager::masterLevelMode)
        .Field("levelInfo", &LevelManager::levelInfo)
        .Method("ShowLevelList", &LevelManager::ShowLevelList)
        .Method("StartTestLevel", &LevelManager::StartTestLevel);
}

void LevelManager::Awake() {
    sInst = this;
    LoadCatalogues();
}

void LevelManager::LoadCatalogues() {
    // The palette comes first because both the campaign and the test level are read against it.
    // The developer list shares the same object for its later fills.
    auto defs = std::make_shared<TileDatabase>();
    if (!tileDatabaseAsset.empty() && !TileDatabase::Load(tileDatabaseAsset, *defs))
        Global::DebugLogError("LevelManager: no tile palette \"" + tileDatabaseAsset + "\"; no level can be read");
    tileDefs = defs;
    levels.tileDefs = defs;
    levels.levelsLabel = levelsLabel;
    if (!masterLevelsAsset.empty() && !MasterLevelDatabase::Load(masterLevelsAsset, *defs, masterLevels))
        Global::DebugLogError("LevelManager: campaign \"" + masterLevelsAsset + "\" refused; the campaign is empty");
    if (!testLevelAsset.empty()) {
        auto level = std::make_shared<TileLevelDef>();
        // A test level that is refused leaves levels.testLevel as it was, and while that is empty
        // StartTestLevel answers false.
        if (TileLevelFile::Load(testLevelAsset, *defs, *level)) levels.testLevel = std::move(level);
    }
}

void LevelManager::ShowLevelSelector(float delay) {
    const std::string screen = masterLevelMode ? "MasterLevelSelector" : "LevelSelector";
    ScreenManager* screens = ScreenManager::sInst;
    if (!screens) {
        Global::DebugLogError("LevelManager: no ScreenManager to show " + screen);
        return;
    }
    screens->ShowScreen(screen, true, delay);
    // Cleared before the lookup, so a missing screen cannot leave the list scrolling the view of
    // an earlier one.
    currentScrollRect = nullptr;
    engine::GameObject* obj = screens->GetScreen(screen);
    if (!obj) return;
    // Behind the overlay the screen is switched on only once it has covered; an inactive one is searched
    // too, or the first showing would never scroll.
    auto* scroll = obj->GetComponentInChildren<engine::ScrollRect>();
    if (!scroll) scroll = obj->GetComponentInChildren<engine::ScrollRect>(true);
    currentScrollRect = scroll;
}

void LevelManager::SetNextLevel() {
    if (!masterLevelMode) return;
    SaveData* save = SaveData::sInst;
    if (!save) {
        Global::DebugLogError("LevelManager: no SaveData; the campaign stays where it is");
        return;
    }
    const int unlocked = save->masterLevelsUnlocked();
    const int current = save->currentMasterLevelIndex();
    const int count = static_cast<int>(masterLevels.masterLevels.size());
    // A campaign that failed to load has nothing to move on to; what the player stored must survive it.
    if (count == 0) {
        Global::DebugLogWarning("LevelManager: no campaign levels; the stored progress is left as it is");
        return;
    }
    // A replayed earlier level moves on by one without calling NextLevel: with 7 unlocked and 3
    // current, 4 comes next.
    if (unlocked != current) {
        save->SetCurrentLevel(current + 1); // stays on the last level when that one was replayed
        return;
    }
    // Something must be left to unlock: with 50 levels, index 48 passes and index 49 does not. As
    // current equals unlocked here, the test also keeps the lookup below the end of the list.
    if (unlocked + 1 < count) {
        const SaveData::LevelStatus* status = save->GetStatus(masterLevels.masterLevels[current]->uniqueID);
        if (status && (status->levelCompleted || status->levelSkipped)) save->NextLevel();
    }
    // Read again because NextLevel may have raised it; if the level was neither completed nor
    // skipped, the same one stays current.
    save->SetCurrentLevel(save->masterLevelsUnlocked());
}

engine::Routine LevelManager::ShowLevelListCR() {
    // The developer list's buttons go at the end of this frame; the wait lets the frame forget them.
    if (engine::GameObject* frame = levelSelectorFrame.Get())
        for (engine::Transform* child : frame->transform()->children()) engine::Destroy(child->gameObject());
    co_await engine::WaitFrames(1);

    if (!masterLevelMode) {
        // Forced, so a fill already under way does not block it. ShowList runs as the callback,
        // once the three groups are sorted.
        levels.FillDatabase([this] { ShowList(); }, true);
        co_return;
    }
    // New buttons need the refresh below as much as old ones, since Initialise sets neither lock
    // nor animation state.
    if (!masterLevelListGenerated) GenerateMasterListDisplay();
    UpdateLevelButtons();

    const int count = static_cast<int>(masterLevels.masterLevels.size());
    const int current = SaveData::sInst ? SaveData::sInst->currentMasterLevelIndex() : 0;
    engine::GameObject* frame = masterLevelSelectorFrame.Get();
    const int children = frame ? frame->transform()->childCount() : 0;
    // With 50 levels, level index 0 is child 49 and level index 49 is child 0.
    const int listIndex = count - 1 - current; // the buttons stand last level first
    Global::DebugLog("Best level: " + std::to_string(current) + ", listIndex: " + std::to_string(listIndex) +
                     ", listSize: " + std::to_string(children));
    // An empty campaign gives -1 and a missing frame gives 0 children; both fail this test, so
    // frame is not touched when null.
    engine::Transform* target =
        listIndex >= 0 && listIndex < children ? frame->transform()->GetChild(listIndex) : nullptr;
    Global::Assert(target != nullptr, "No transform for master list item");
    // Scrolling needs a ScrollIntoView on the same object as the scroll view; without it the list
    // stays where it is.
    if (target && currentScrollRect)
        if (auto* scroll = currentScrollRect->GetComponent<ScrollIntoView>()) scroll->ScrollToTarget(target);
}

// The routine waits a frame before building, so the list is not yet there when this returns.
void LevelManager::ShowLevelList() { engine::StartRoutine(this, ShowLevelListCR()); }

LevelButton* LevelManager::MakeButton(std::shared_ptr<const engine::Template>& asset, const std::string& name,
                                      engine::GameObject* frame) {
    // Loaded at first use and kept in the caller's member, so later buttons share it. A failed
    // load leaves it empty and is tried again at the next call.
    if (!asset && !name.empty()) asset = engine::Template::Load(name);
    if (!asset || !frame) {
        Global::DebugLogError("LevelManager: no button template \"" + name + "\" or no frame to put it in");
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(*asset, frame->transform());
    if (!obj) return nullptr;
    auto* button = obj->GetComponent<LevelButton>();
    if (!button) Global::DebugLogError("LevelManager: button template \"" + name + "\" has no LevelButton");
    return button;
}

void LevelManager::GenerateMasterListDisplay() {
    engine::GameObject* frame = masterLevelSelectorFrame.Get();
    // Runs backwards so that the last level becomes the first child, the order ShowLevelListCR
    // relies on to find its scroll target.
    for (int i = static_cast<int>(masterLevels.masterLevels.size()) - 1; i >= 0; --i) {
        LevelButton* button = MakeButton(masterLevelButtonAsset, masterLevelButtonTemplate, frame);
        if (!button) return; // tried again at the next showing
        button->gameObject()->SetName(button->gameObject()->name() + "(" + std::to_string(i + 1) + ")");
        const auto& level = masterLevels.masterLevels[i];
        button->Initialise(level, i);
        // Only warns; the unrated level keeps its button and can be played.
        Global::AssertWarning(level->rated, "!!!!!!!! Master level not rated: " + level->assetName);
    }
    // Set only after every button was made, so later showings refresh the buttons instead of
    // adding a second set.
    masterLevelListGenerated = true;
}

void LevelManager::UpdateLevelButtons() {
    engine::GameObject* frame = masterLevelSelectorFrame.Get();
    SaveData* save = SaveData::sInst;
    // Without stored progress the buttons keep the look Initialise gave them.
    if (!frame || !save) return;
    for (engine::Transform* child : frame->transform()->children()) {
        auto* button = child->gameObject()->GetComponent<LevelButton>();
        if (button && button->levelDef) button->UpdateState(save->GetStatus(button->levelDef->uniqueID));
    }
}

void LevelManager::ShowList() {
    engine::GameObject* frame = levelSelectorFrame.Get();
    // The list order is rated, test, then reference levels.
    for (const auto* group : {&levels.levels, &levels.testLevels, &levels.refLevels})
        for (const auto& level : *group) {
            LevelButton* button = MakeButton(levelButtonAsset, levelButtonTemplate, frame);
            if (!button) return;
            // The index -1 marks the level as outside the campaign: the button gets no number, and
            // LevelSelected leaves the stored progress alone.
            button->Initialise(level, -1);
        }
}

void LevelManager::LevelSelected(std::shared_ptr<TileLevelDef> levelDef, int levelNo) {
    if (!levelDef) {
        Global::DebugLogError("LevelManager: no level to start");
        return;
    }
    // Set before the state change at the end, so whatever the game start sets off already finds
    // the chosen level.
    currentLevel = std::move(levelDef);
    isTutorialLevel = currentLevel->IsTutorialLevel();
    std::string prefix;
    if (levelNo >= 0) {
        // Makes the chosen level the current one, which SetNextLevel later compares with the
        // unlocked index to tell a replay from new progress.
        if (SaveData* save = SaveData::sInst) save->SetCurrentLevel(levelNo);
        prefix = std::to_string(levelNo + 1) + ": ";
    }
    if (engine::Text* info = levelInfo.Get())
        info->text = prefix + currentLevel->assetName + " : " + currentLevel->levelName;
    if (GameManager* gm = GameManager::sInst) gm->SetState(GameManager::eState::ES_GAME_START);
}

// The answer tells the caller whether there was a test level to start; it takes the same path as a
// pressed developer list button.
bool LevelManager::StartTestLevel() {
    if (!levels.testLevel) return false;
    LevelSelected(levels.testLevel, -1);
    return true;
}
