#pragma once
// Between the player and the puzzle: takes the input hub's press, hold and release of the first finger
// or the mouse, finds the movable item under the press and, once the drag is long enough, asks the level
// to push it one cell in the drag's main direction; one press makes at most one request. It also carries
// the handlers that the scenes' buttons are bound to, and keeps the sound toggles in step with the switches.
#include <memory>
#include <vector>

#include "core/InputSystems.h"
#include "data/SystemVariables.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Collider2D;
} // namespace engine

class Tile;
class ToggleButton;

class GameControls : public engine::Component {
public:
    // A screen that reports no density is taken to have this many dots per inch.
    static constexpr float kDefaultDpi = 70;

    engine::Ref<engine::Camera> controlCamera;  // turns a press into a world point; the main camera when unset
    int baseLayerMask = -1;                     // the 2D physics layers a press can hit
    std::shared_ptr<const SystemVariables> sys; // the game manager's when unset
    std::vector<engine::Ref<ToggleButton>> soundToggleSFX;
    std::vector<engine::Ref<ToggleButton>> soundToggleMusic;

    bool controlsActive = false;                     // moves may be made; only SetControls changes it
    InputSystems::InputData* currentInput = nullptr; // the hub's slot of the current press; nothing reads it
    bool pressedTileValid = false;                   // a press on a movable item waits for its drag
    engine::Vector3 pressedTilePos;                  // grid position of the pressed item
    engine::Vector2 pressedPos;                      // screen pixels of the press
    float dpiScaler = kDefaultDpi;                   // screen pixels per inch

    void OnDownPress(InputSystems::InputData* input);
    void OnHeld(InputSystems::InputData* input);
    void OnUp(InputSystems::InputData* input);
    bool ControlsAllowed() const;
    void SetControls(bool active);
    // The press in hand is dropped: after a pause or a change of state a new press is needed.
    void EndPress();
    // The drag test and, past the threshold, the one move request of the press.
    void TestThreshold(InputSystems::InputData* input, bool wasOnUp);

    // Pixels over the screen's dots per inch, or over kDefaultDpi when it reports none.
    static float DpiScalerFor(float screenDpi) { return screenDpi > 0 ? screenDpi : kDefaultDpi; }
    // The push a drag of d inches asks for (x right, y up the screen), or a zero vector while d is shorter
    // than threshold inches.
    static engine::Vector3 DragDirection(engine::Vector2 d, float threshold);

    void InitialiseSoundButtons();
    void UpdateSoundButtons();
    void OnSoundSFXChange(bool isOn);
    void OnSoundMusicChange(bool isOn);

    // Button handlers. The state-changing ones ignore presses while a screen transition runs.
    void OnPlay();
    void SetMasterLevels();
    void OnLevels();
    void OnExitLevel();
    // Back from a level list: the title again, with its own track.
    void OnBackToTitle();
    void OnRestart();
    void OnProceed();
    void OnPause();
    void OnSkipYes();
    void OnSkipNo();

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const SystemVariables& Settings() const;
    // Stores the switches, shows them on every toggle and plays the select sound.
    void SoundSwitchChanged();
    // The tiles whose colliders (on children of the tile objects, on the layers of baseLayerMask) hold a
    // world point, nearest first; the walk ends at a collider tagged "ClickMask".
    void TilesUnder(engine::Vector2 worldPoint, std::vector<Tile*>& out);

    engine::EventHandle downHandle = 0;
    engine::EventHandle heldHandle = 0;
    engine::EventHandle upHandle = 0;
    std::vector<engine::Collider2D*> hitScratch; // reused by every press
    std::vector<Tile*> tileScratch;
};
