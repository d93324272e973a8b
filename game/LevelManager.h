#pragma once
// Owns the two level lists (the campaign and the developer list), the current level and which list is in
// use; moves the campaign on each time the level selector is shown, and builds and refreshes the buttons.
// Loads the tile palette, the campaign and the test level when its object wakes, ahead of SaveData, which
// reads the campaign then (the scene lists LevelManager first).
#include <memory>
#include <string>

#include "data/TileDatabase.h"
#include "data/TileLevelDef.h"
#include "engine/base/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"
#include "game/LevelDatabase.h"
#include "game/MasterLevelDatabase.h"

class LevelButton;

namespace engine {
class GameObject;
class ScrollRect;
class Template;
class Text;
} // namespace engine

class LevelManager : public engine::SingleInstance<LevelManager> {
public:
    // sInst (SingleInstance): set when its object wakes

    // What is loaded at wake; an empty name loads nothing (tests fill the lists themselves).
    std::string tileDatabaseAsset = "tiles/TileDatabase.json";
    std::string masterLevelsAsset = "levels/MasterLevelDatabase.json";
    std::string testLevelAsset;         // a level asset for StartTestLevel; none by default
    std::string levelsLabel = "levels"; // the developer list's asset label

    MasterLevelDatabase masterLevels;
    LevelDatabase levels;
    std::shared_ptr<const TileDatabase> tileDefs; // the palette both lists were read with

    // The buttons of the developer list and of the campaign, by template name; the loaded templates are
    // kept (and may be given directly).
    std::string levelButtonTemplate;
    std::string masterLevelButtonTemplate;
    std::shared_ptr<const engine::Template> levelButtonAsset;
    std::shared_ptr<const engine::Template> masterLevelButtonAsset;
    engine::Ref<engine::GameObject> levelSelectorFrame;       // parent of the developer list's buttons
    engine::Ref<engine::GameObject> masterLevelSelectorFrame; // parent of the campaign's buttons

    bool masterLevelMode = false;                      // the campaign list (true) or the developer list
    engine::Ref<engine::Text> levelInfo;               // which level is played: "3: levels/TL_003.txt : Name"
    std::shared_ptr<TileLevelDef> currentLevel;        // the level being played or last chosen
    bool isTutorialLevel = false;                      // the current level's asset name contains "TL_TUT"
    bool masterLevelListGenerated = false;             // the campaign buttons are built once per run
    engine::Ref<engine::ScrollRect> currentScrollRect; // the scroll view of the list screen last shown

    // Shows the list screen of the current mode behind the transition overlay after delay seconds.
    void ShowLevelSelector(float delay);
    // Moves the campaign on (campaign mode only): a completed or skipped furthest level unlocks the next
    // one, which becomes current; after an earlier level the current one moves one on.
    void SetNextLevel();
    // Rebuilds the list of the current mode and scrolls to the current campaign level.
    engine::Routine ShowLevelListCR();
    void ShowLevelList();
    void LevelSelected(std::shared_ptr<TileLevelDef> levelDef, int levelNo);
    bool StartTestLevel();
    std::shared_ptr<TileLevelDef> GetLevel(std::string_view uniqueID) const { return masterLevels.GetLevel(uniqueID); }

    // Steps of the list routine.
    void GenerateMasterListDisplay();
    void UpdateLevelButtons();
    void ShowList();

    static void RegisterType();

protected:
    void Awake() override;

private:
    void LoadCatalogues();
    // The button made from that template under frame, or null (logged).
    LevelButton* MakeButton(std::shared_ptr<const engine::Template>& asset, const std::string& name,
                            engine::GameObject* frame);
};
