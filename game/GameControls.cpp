/*
 * Turns pointer input into tile moves and button taps into game-state changes. A press remembers
 * the square of a draggable item, held and release events measure the drag from where it began,
 * and the first drag that is long enough makes the one move request; a release, or controls that
 * are switched off or paused, drops the press. The buttons work through singletons that may be
 * absent, so each is tested before use. A sound toggle writes its switch first, then the save data
 * is told and all toggles are redrawn from the switches.
 */
#include "game/GameControls.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/Global.h"
#include "engine/device/Screen.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameManager.h"
#include "game/GameProgressUIManager.h"
#include "game/LevelManager.h"
#include "game/SaveData.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "ui/ScreenManager.h"
#include "ui/ToggleButton.h"

using engine::Vector2;
using engine::Vector3;
using eState = GameManager::eState;

namespace {
// Presses that would change the state are refused while the overlay or a delayed screen runs.
bool Transitioning() {
    // Without a ScreenManager nothing counts as a transition, so the buttons still work.
    ScreenManager* screens = ScreenManager::sInst;
    return screens && screens->IsTransitioning();
}

void SetGameState(eState state) {
    if (GameManager* gm = GameManager::sInst) gm->SetState(state);
}
} // namespace

void GameControls::RegisterType() {
    engine::TypeRegistry::Register<GameControls>("GameControls")
        .Field("controlCamera", &GameControls::controlCamera)
        .Field("baseLayerMask", &GameControls::baseLayerMask)
        .Field("soundToggleSFX", &GameControls::soundToggleSFX)
        .Field("soundToggleMusic", &GameControls::soundToggleMusic)
        .Method("OnPlay", &GameControls::OnPlay)
        .Method("SetMasterLevels", &GameControls::SetMasterLevels)
        .Method("OnLevels", &GameControls::OnLevels)
        .Method("OnExitLevel", &GameControls::OnExitLevel)
        .Method("OnBackToTitle", &GameControls::OnBackToTitle)
        .Method("OnRestart", &GameControls::OnRestart)
        .Method("OnProceed", &GameControls::OnProceed)
        .Method("OnPause", &GameControls::OnPause)
        .Method("OnSkipYes", &GameControls::OnSkipYes)
        .Method("OnSkipNo", &GameControls::OnSkipNo);
}

void GameControls::Awake() {
    // The lambdas capture this, so the handles are kept for OnDestroy: a subscription that
    // outlived the component would call into a destroyed object.
    downHandle = InputSystems::inputDown.Subscribe([this](InputSystems::InputData* input) { OnDownPress(input); });
    heldHandle = InputSystems::inputHeld.Subscribe([this](InputSystems::InputData* input) { OnHeld(input); });
    upHandle = InputSystems::inputUp.Subscribe([this](InputSystems::InputData* input) { OnUp(input); });
    dpiScaler = DpiScalerFor(engine::Screen::Dpi());
    InitialiseSoundButtons();
}

// Reads the switches again, so a change made after this component's Awake, for example by another
// component waking later, still shows on the buttons.
void GameControls::Start() { UpdateSoundButtons(); }

void GameControls::OnDestroy() {
    InputSystems::inputDown.Unsubscribe(downHandle);
    InputSystems::inputHeld.Unsubscribe(heldHandle);
    InputSystems::inputUp.Unsubscribe(upHandle);
}

// This component's own settings win, then the GameManager's, then the defaults. The defaults are
// static because the caller gets a reference that must outlive the call.
const SystemVariables& GameControls::Settings() const {
    if (sys) return *sys;
    GameManager* gm = GameManager::sInst;
    if (gm && gm->sys) return *gm->sys;
    static const SystemVariables defaults;
    return defaults;
}

// A missing GameManager counts as not paused, leaving controlsActive to decide alone.
bool GameControls::ControlsAllowed() const {
    GameManager* gm = GameManager::sInst;
    return controlsActive && !(gm && gm->paused);
}

// Drops the press whether controls go on or off, so a drag begun before the switch can't end as a
// move after it.
void GameControls::SetControls(bool active) {
    controlsActive = active;
    EndPress();
}

// Clearing the flag is what stops TestThreshold; pressedTilePos and pressedPos keep their old
// values and mean nothing while it is false.
void GameControls::EndPress() {
    pressedTileValid = false;
    currentInput = nullptr;
}

// ---- presses and drags ----

void GameControls::TilesUnder(Vector2 worldPoint, std::vector<Tile*>& out) {
    out.clear();
    engine::Physics2D::OverlapPointAll(worldPoint, baseLayerMask, hitScratch);
    // A ClickMask ends the search but keeps the tiles found before it, so the result depends on
    // the order in which the query lists the colliders.
    for (engine::Collider2D* collider : hitScratch) {
        // A mask in front of the board hides what lies beneath it.
        if (collider->CompareTag("ClickMask")) return;
        // The colliders sit on children of the tile object.
        engine::GameObject* owner = collider->gameObject()->parent();
        // Colliders without a parent, or whose parent carries no Tile, are passed over.
        if (Tile* tile = owner ? owner->GetComponent<Tile>() : nullptr) out.push_back(tile);
    }
}

void GameControls::OnDownPress(InputSystems::InputData* input) {
    if (!input) return;
    if (!ControlsAllowed()) {
        EndPress();
        return;
    }
    engine::Camera* camera = controlCamera.Get();
    if (!camera) camera = engine::Camera::main();
    if (!camera) {
        Global::DebugLogError("GameControls: no camera to turn the press into a world point");
        return;
    }
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(input->currPos.x, input->currPos.y, 0));
    // Only the first finger (id 0) and the mouse (-1) press.
    if (input->fingerIndex > 0) return;
    // From here the press is the current input even if it lands on no tile; pressedTileValid tells
    // whether there is anything to drag.
    currentInput = input;

    GameManager* gm = GameManager::sInst;
    TileLevel* level = gm ? gm->level.Get() : nullptr;
    if (!level) return;
    TilesUnder(Vector2(world.x, world.y), tileScratch);
    const auto& canDragWhenBurning = Settings().canDragWhenBurning;
    int accepted = 0;
    for (Tile* tile : tileScratch) {
        // The tile that was hit only supplies the square. The item is looked up there, so a hit on
        // another tile of the same square still finds it.
        Tile* item = level->GetTile(tile->currPos, TileDefCell::eCellType::C_ITEM);
        if (!item || !item->def) continue;
        const TileDef& def = *item->def;
        // A burning item whose type is not in canDragWhenBurning hurts and is not picked up. One
        // that is listed goes on to the static test like an item that isn't burning.
        if (item->isBurning &&
            std::find(canDragWhenBurning.begin(), canDragWhenBurning.end(), def.tileType) == canDragWhenBurning.end()) {
            gm->TouchHurt();
        } else if (!def.isStatic) {
            // The square names the item in the later move request; the screen point is where the
            // drag is measured from.
            pressedTilePos = tile->currPos;
            pressedPos = input->currPos;
            pressedTileValid = true;
            ++accepted;
        }
        Global::DebugLogWarning("Touched: " + def.name);
    }
    // With two accepted items the later one has overwritten the earlier, so only it could be
    // dragged.
    Global::Assert(accepted < 2, "Too many objects processed on a click. More than one collider not static");
}

void GameControls::OnHeld(InputSystems::InputData* input) {
    if (!input) return;
    if (!ControlsAllowed()) {
        EndPress();
        return;
    }
    // Passing false selects dragThreshold, so a long enough drag moves the item while the finger
    // is still down.
    if (input->fingerIndex <= 0) TestThreshold(input, false);
}

void GameControls::OnUp(InputSystems::InputData* input) {
    if (!input) return;
    if (!ControlsAllowed()) {
        EndPress();
        return;
    }
    // Another finger lifting must not end the first finger's press.
    if (input->fingerIndex > 0) return;
    // Tested against minDragThreshold, and before EndPress, which clears the flag the test depends
    // on.
    TestThreshold(input, true);
    EndPress();
}

// Gives a unit step on the grid, or zero for a drag that is too short. A drag of (30, -40) has
// length 50 and passes a threshold of 50; 40 outweighs 30 and y is negative, so the step is (0, 0,
// 1), south.
Vector3 GameControls::DragDirection(Vector2 d, float threshold) {
    // A length equal to the threshold passes.
    if (std::sqrt(d.x * d.x + d.y * d.y) < threshold) return Vector3::Zero();
    // Ties go to the vertical: a drag exactly along a diagonal moves north or south.
    if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? Vector3(1, 0, 0) : Vector3(-1, 0, 0);
    // Screen y grows upwards and grid z southwards.
    return d.y > 0 ? Vector3(0, 0, -1) : Vector3(0, 0, 1);
}

void GameControls::TestThreshold(InputSystems::InputData* input, bool wasOnUp) {
    if (!pressedTileValid || !input) return;
    // The drag is scaled before it meets the thresholds: with a dpiScaler of 2, 60 pixels count as
    // 30.
    const Vector2 d = (input->currPos - pressedPos) / dpiScaler;
    const SystemVariables& settings = Settings();
    const Vector3 direction = DragDirection(d, wasOnUp ? settings.minDragThreshold : settings.dragThreshold);
    // Too short so far: the press stays valid, and a later held event or the release can still
    // pass.
    if (direction == Vector3::Zero()) return;
    GameManager* gm = GameManager::sInst;
    TileLevel* level = gm ? gm->level.Get() : nullptr;
    // One press makes at most one request, whatever its answer.
    pressedTileValid = false;
    if (!level) return;
    // gm needs no test from here on, since level was reached through it. A refusal other than a
    // lack of moves ends the press without any response here.
    switch (level->MoveItemRequest(pressedTilePos, direction)) {
    case TileLevel::eTileMoveFail::ETMF_SUCCESS: gm->MoveSuccessful(); break;
    case TileLevel::eTileMoveFail::ETMF_NO_MOVES:
        if (GameProgressUIManager* progress = GameProgressUIManager::sInst) progress->HighlightNoMoves();
        break;
    default: break;
    }
}

// ---- sound toggles ----

void GameControls::InitialiseSoundButtons() {
    // Each button starts from the current switch and reports taps through a callback that captures
    // this; references that resolve to nothing are skipped.
    for (const auto& ref : soundToggleSFX)
        if (ToggleButton* toggle = ref.Get())
            toggle->InitaliseButton(SoundManager::soundModeSFX(), [this](bool isOn) { OnSoundSFXChange(isOn); });
    for (const auto& ref : soundToggleMusic)
        if (ToggleButton* toggle = ref.Get())
            toggle->InitaliseButton(SoundManager::soundModeMusic(), [this](bool isOn) { OnSoundMusicChange(isOn); });
}

void GameControls::UpdateSoundButtons() {
    // All toggles of a kind are set from the one switch, so several buttons for the same sound
    // setting stay in step.
    auto show = [](const std::vector<engine::Ref<ToggleButton>>& toggles, bool isOn) {
        for (const auto& ref : toggles)
            if (ToggleButton* toggle = ref.Get()) {
                toggle->isOn = isOn;
                toggle->UpdateButton();
            }
    };
    show(soundToggleSFX, SoundManager::soundModeSFX());
    show(soundToggleMusic, SoundManager::soundModeMusic());
}

void GameControls::OnSoundSFXChange(bool isOn) {
    SoundManager::SetSoundModeSFX(isOn);
    SoundSwitchChanged();
}

void GameControls::OnSoundMusicChange(bool isOn) {
    SoundManager::SetSoundModeMusic(isOn);
    SoundSwitchChanged();
}

// Must run after SoundManager has the new value, because UpdateSoundButtons reads it back from
// there; called earlier, it would put the tapped button back to its old state.
void GameControls::SoundSwitchChanged() {
    if (SaveData* save = SaveData::sInst) save->SoundSettingsChanged();
    UpdateSoundButtons();
    if (GameManager* gm = GameManager::sInst) gm->SoundButtonSelect();
}

// ---- buttons ----

void GameControls::OnPlay() {
    if (Transitioning()) return;
    if (GameManager* gm = GameManager::sInst) gm->SoundButtonProceed();
    if (SoundManager* sound = SoundManager::sInst) sound->FadeMusic(false);
    // SetMasterLevels makes its own transition check and asks for the select sound, so Play
    // requests that as well as the proceed sound.
    SetMasterLevels();
}

void GameControls::SetMasterLevels() {
    if (Transitioning()) return;
    if (GameManager* gm = GameManager::sInst) gm->SoundButtonSelect();
    // Set before the state changes, so that anything SetState triggers already sees the new mode.
    if (LevelManager* levels = LevelManager::sInst) levels->masterLevelMode = true;
    SetGameState(eState::ES_LEVEL_SELECTOR);
}

void GameControls::OnLevels() {
    if (Transitioning()) return;
    if (LevelManager* levels = LevelManager::sInst) levels->masterLevelMode = false;
    SetGameState(eState::ES_LEVEL_SELECTOR);
}

// Leaves masterLevelMode alone, so the selector comes back in the mode it was last given.
void GameControls::OnExitLevel() {
    if (Transitioning()) return;
    if (GameManager* gm = GameManager::sInst) gm->SoundButtonCancel();
    SetGameState(eState::ES_LEVEL_SELECTOR);
}

void GameControls::OnBackToTitle() {
    if (Transitioning()) return;
    if (GameManager* gm = GameManager::sInst) gm->SoundButtonCancel();
    // The list's companions (currencies, the options button, its backdrop) leave with it.
    if (ScreenManager* screens = ScreenManager::sInst) screens->HideAllSingleScreens();
    SetGameState(eState::ES_TITLE_SCREEN);
}

void GameControls::OnRestart() {
    if (Transitioning()) return;
    if (GameManager* gm = GameManager::sInst) gm->SoundButtonSelect();
    SetGameState(eState::ES_GAME_RESTART);
}

void GameControls::OnProceed() {
    if (Transitioning()) return;
    SetGameState(eState::ES_PROCEED);
}

// Flips the GameManager's own paused flag, and is not held back by a running transition as the
// state buttons are.
void GameControls::OnPause() {
    if (GameManager* gm = GameManager::sInst) gm->PauseGame(!gm->paused);
}

void GameControls::OnSkipYes() {
    // The question stands in the pause menu; a skip that went ahead has resumed the game, so a second tap
    // on "Yes" while the question fades away must not spend another skip.
    if (GameManager* gm = GameManager::sInst; gm && gm->paused) gm->SkipLevel(true);
}

// There is no paused test here, so each tap on "No" is passed on.
void GameControls::OnSkipNo() {
    if (GameManager* gm = GameManager::sInst) gm->SkipLevel(false);
}
