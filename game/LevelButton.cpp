/*
 * Dresses one button of a level list and passes its press on to LevelManager. Initialise has to
 * come first, because it stores the level and index that the icon, the state update and the press
 * all read. UpdateState can then run at each showing: it combines the stored progress with the
 * cheat flag, picks one animation trigger and writes the "shown" marks back into the status it was
 * given.
 */
#include "game/LevelButton.h"

#include "core/Global.h"
#include "data/TileLevelDef.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "ui/ImageLoader.h"
#include "ui/ScreenManager.h"

namespace {

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

// Switches the whole object the component sits on, not just the component.
void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

} // namespace

void LevelButton::RegisterType() {
    engine::TypeRegistry::Register<LevelButton>("LevelButton")
        .Field("label", &LevelButton::label)
        .Field("assetName", &LevelButton::assetName)
        .Field("levelNoText", &LevelButton::levelNoText)
        .Field("background", &LevelButton::background)
        .Field("button", &LevelButton::button)
        .Field("anim", &LevelButton::anim)
        .Field("hardBadge", &LevelButton::hardBadge)
        .Field("goalIcon", &LevelButton::goalIcon)
        .Field("skipIcon", &LevelButton::skipIcon)
        .Method("ButtonPressed", &LevelButton::ButtonPressed);
}

void LevelButton::Initialise(std::shared_ptr<TileLevelDef> def, int number) {
    // A missing level leaves the button as it was, so levelDef stays empty on a new one.
    if (!def) {
        Global::DebugLogError("LevelButton: no level for " + gameObject()->name());
        return;
    }
    levelDef = std::move(def);
    levelNo = number;
    if (engine::Text* text = label.Get()) text->text = levelDef->levelName;
    if (engine::Text* text = assetName.Get())
        text->text = (levelDef->rated ? "D:" + std::to_string(levelDef->difficultyRating) +
                                            " | F:" + std::to_string(levelDef->funFactor) + "   "
                                      : std::string("*****UNRATED*****")) +
                     levelDef->assetName;
    // The index counts from 0 and the text from 1, so index 0 reads "1"; with -1 the text is left
    // alone.
    if (engine::Text* text = levelNoText.Get(); text && levelNo >= 0) text->text = std::to_string(levelNo + 1);
    ShowGoalIcon();
    engine::Image* image = background.Get();
    if (!image) return;
    LevelManager* levels = LevelManager::sInst;
    // In campaign mode a button without an index is grey and cannot be pressed. In the developer
    // list the reference test comes before the rating, so a rated reference level is cyan, not
    // green.
    if (levels && levels->masterLevelMode) {
        image->color = levelNo >= 0 ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 1};
        if (engine::Button* press = button.Get()) press->interactable = levelNo >= 0;
    } else if (levelDef->IsRefLevel()) {
        image->color = {0, 1, 1, 1};
    } else {
        image->color = levelDef->rated ? engine::Color{0, 1, 0, 1} : engine::Color::White();
    }
}

void LevelButton::ShowGoalIcon() {
    ImageLoader* loader = goalIcon.Get();
    if (!loader) return;
    std::shared_ptr<const TileDef> counted;
    // Only the first goal is pictured; without goals, or when its tile kind is not in the level,
    // the icon is hidden.
    if (!levelDef->goals.empty()) counted = levelDef->GetTileOfTypeInLevel(levelDef->goals.front().tileType);
    // The developer list shows its labels where the picture would stand.
    const bool shown = levelNo >= 0 && counted && !counted->icon.empty();
    loader->gameObject()->SetActive(shown);
    if (shown) loader->SetImage(counted->icon);
}

void LevelButton::UpdateState(SaveData::LevelStatus* levelStatus) {
    SaveData* save = SaveData::sInst;
    LevelManager* levels = LevelManager::sInst;
    if (!levelStatus || !save || !levels) {
        Global::DebugLogWarning("LevelButton: no stored status for " + gameObject()->name());
        return;
    }
    GameManager* gm = GameManager::sInst;
    // Without a game manager or its settings, the threshold is the one a default SystemVariables
    // holds.
    const int hardThreshold =
        gm && gm->sys ? gm->sys->hardLevelRatingThreshold : SystemVariables{}.hardLevelRatingThreshold;
    // The badge goes by the campaign's entry for the stored id; an id that is not found hides it.
    auto campaignLevel = levels->masterLevels.GetLevel(levelStatus->uniqueID);
    SetActive(hardBadge.Get(), campaignLevel && campaignLevel->difficultyRating >= hardThreshold);
    ShowLabels();
    SetActive(skipIcon.Get(), levelStatus->levelSkipped);
    const bool cheat = gm && gm->cheatActive;
    // The unlocked index is itself open: at 4, index 4 can be played and index 5 is locked.
    const bool locked = !cheat && levelNo > save->masterLevelsUnlocked();
    // A locked level cannot be started, whatever its look says.
    if (engine::Button* press = button.Get()) press->interactable = !locked;
    // Everything below depends on the animator: without one, no reveal or success is marked as
    // shown and the end of the campaign is not reported.
    if (!anim) return;

    // Returns before any mark is written, so first reveals and successes still play once the cheat
    // is off.
    if (cheat) {
        SendTrigger(levelStatus->levelCompleted ? "SuccessOn" : "On");
        return;
    }
    if (locked) {
        SendTrigger("Off");
    } else if (levelStatus->levelCompleted && levelStatus->levelShownCompleted) {
        SendTrigger("SuccessOn");
    } else if (levelStatus->levelCompleted) {
        SendTrigger("Success");
        // Once marked, the next update takes the steady "SuccessOn" branch, so the success plays
        // once.
        levelStatus->SetLevelShownCompleted();
        const int count = static_cast<int>(levels->masterLevels.masterLevels.size());
        // With 50 levels this holds for index 49, and only when its success is first shown.
        if (levelNo + 1 >= count && gm) gm->OnLastLevelCompleted();
    } else if (levelStatus->levelShownUnlocked) {
        SendTrigger("On");
    } else {
        SendTrigger("Reveal");
        levelStatus->SetLevelShownUnlocked();
    }
}

void LevelButton::ButtonPressed() {
    if (ScreenManager::sInst && ScreenManager::sInst->IsTransitioning()) return;
    if (GameManager* gm = GameManager::sInst) gm->SoundButtonProceed();
    if (LevelManager* levels = LevelManager::sInst) levels->LevelSelected(levelDef, levelNo);
}

// Also runs whenever the button is enabled, so a change of debugLabels or list mode shows at the
// next appearance.
void LevelButton::ShowLabels() {
    GameManager* gm = GameManager::sInst;
    LevelManager* levels = LevelManager::sInst;
    bool show = (gm && gm->debugLabels) || (levels && !levels->masterLevelMode);
    SetActive(label.Get(), show);
    SetActive(assetName.Get(), show);
}

void LevelButton::SendTrigger(const std::string& trigger) {
    if (Global::AnimatorHasParameter(anim.Get(), trigger)) anim->SetTrigger(trigger);
}
