#pragma once
// The game's spine: holds the game's state and steps it once a frame, polls the input hub, and performs the
// actions tied to each change of state (screens, music and sounds, the level built, flown in and out and
// cleared, stored progress and the goal panel). It keeps the per-level counters the goals are measured by
// and runs the goal check whenever one changes. Also the pause, skip, options, clear-progress and
// end-of-game rating menus, the debug cheats, the drag hints and the button sounds that the controls and the
// menus call.
//
// SetState is re-entered within one frame: from the input poll (a move), the fixed step (tile reports),
// animation events (the overlay's callbacks, the goal panel's intro) and buttons. A nested change completes
// before its caller goes on, and the caller's later change wins.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/SystemVariables.h"
#include "data/TileDef.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"
#include "game/LevelOutcome.h"
#include "puzzle/BoardListener.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class GameControls;
class RatingBar;
class Tile;
class TileLevel;

class GameManager : public engine::SingleInstance<GameManager> {
public:
    enum class eState : int32_t {
        ES_OFF = 0,
        ES_INIT = 1, // waiting for the sound system
        ES_TITLE_SCREEN = 2,
        ES_MAIN_MENU = 3, // nothing leads to it
        ES_LEVEL_SELECTOR = 4,
        ES_GAME_START = 5, // the level is being started behind the overlay
        ES_GAME_RESTART = 6,
        ES_START_PLAYING = 7, // tiles fly in, the goal panel plays its intro
        ES_PLAYING = 8,
        ES_PLAYING_PRE_SUCCESS = 9, // goals met; the board finishes for the level's delay
        ES_NO_MOVES_END = 10,       // budget used up; waiting for a quiet board
        ES_GAME_OVER = 11,
        ES_GAME_SUCCESS = 12,
        ES_GAME_SKIPPED = 13,
        ES_PROCEED = 14, // left within the same call for ES_LEVEL_SELECTOR
    };
    static const char* StateName(eState state);

    // A result screen takes a tap on the board only after this long in its state, in scaled seconds.
    static constexpr float kResultTapDelay = 0.5f;

    // sInst (SingleInstance): set when its object wakes

    std::shared_ptr<const SystemVariables> sys; // the tuning settings, read through sInst by the puzzle
    std::string sysAsset;                       // scene data: the settings asset read at wake when sys is unset
    engine::Ref<engine::Camera> mainCam;        // nothing reads it
    engine::Ref<GameControls> gameControls;
    engine::Ref<TileLevel> level;                              // the running level
    std::vector<engine::Ref<engine::GameObject>> tutorialDrag; // hints 0, 1 and 2; hint 2 carries a canvas group
    engine::Ref<engine::GameObject> levelRatingPanel;          // on the success screen
    engine::Ref<RatingBar> ratingDifficultyBar;
    engine::Ref<RatingBar> ratingFunBar;
    engine::Ref<RatingBar> EOGRatingVisuals;
    engine::Ref<RatingBar> EOGRatingGameplay;
    engine::Ref<RatingBar> EOGRatingPlayOnMobile;
    engine::Ref<engine::GameObject> skipLevelButton; // in the pause menu

    eState state = eState::ES_OFF;
    float stateTime = 0; // scaled seconds in the current state
    // When the level being played is over; its phases are the states of play and its ends (the wait out of
    // moves times the board's quiet, not the state).
    LevelOutcome outcome;
    bool paused = false;
    int notChangingCount = 0;                         // nothing uses it
    int score = 0;                                    // reset with each build; nothing reads it
    int moveCount = 0;                                // moves made in the current level
    bool restarted = false;                           // the current start is a restart
    std::map<TileDef::eTile, int> tileDestroyedCount; // per kind, in the current level
    std::map<TileDef::eTile, int> tilesBurningCount;  // per kind, burning now
    bool readyToPlay = false;                         // the goal panel's intro has played
    int levelsMusicIndex = 0;                         // the next in-level track of sys->levelsMusic
    bool cheatActive = false;                         // debug cheat: moves are not counted and never run out
    bool debugLabels = false;                         // campaign level buttons show their name and rating labels too

    // (old, new), raised once the new state is set and before its entry actions; a nested change is
    // raised inside its caller's.
    engine::Event<eState, eState> onStateChanged;
    // Raised by each report after its counter changed and before the goal check (the fire-sound layering
    // and tests listen).
    engine::Event<Tile&, bool> onTileBurning;
    engine::Event<Tile&> onTileDestroyed;

    // The state change with its exit rules and entry actions; every change first resumes a paused game.
    void SetState(eState newState);
    // After a push succeeded: counts it unless the cheat is on, hides the hints, then the goal check.
    void MoveSuccessful();
    // A tile started (+1) or stopped (-1) burning.
    void TileBurning(Tile& tile, bool burning);
    // A tile burnt out, exploded or flew off the board.
    void TileDestroyed(Tile& tile);
    // Hands the goals' answer to the level's outcome and follows it. Acts only in ES_GAME_START and
    // ES_GAME_RESTART (while the new level is being built), ES_PLAYING and ES_NO_MOVES_END.
    void UpdateAndSuccessCheck();
    // The counters start new and empty each time a level is built.
    void ResetLevelCounters();
    // Counts this board's reports from now on, and no other board's; it becomes the running level.
    void ListenTo(TileLevel* board);
    // Builds LevelManager's current level behind the covered overlay.
    void SetupGame();
    // The one-shot transition callbacks.
    void OnGameStartTransition();
    void OnLevelSelectorTransition();
    void OnReadyToPlay() { readyToPlay = true; }

    // Menus and hints.
    void PauseGame(bool pause);
    void ShowSkipConfirm();
    // The pause menu's skip answer. A confirmed skip with no skip left spends nothing and leaves the music
    // playing: the player stays in the level.
    void SkipLevel(bool skip);
    // The options menu, opened and closed by one button.
    void ToggleOptions();
    void OnClearProgressRequest(bool show);
    // The confirmation's answer: progress, currencies and stored ratings start again, then the level list.
    // Ignored while a transition runs, so a second tap on "Yes" starts nothing more.
    void ClearProgress();
    // The end-of-game rating after the last campaign level's success was first shown.
    void OnLastLevelCompleted();
    // Its close button: the event with each bar's rating (0 for an untouched or missing bar).
    void OnCloseLastLevelCompleted();
    // Debug cheats: moves free and uncounted, every level open; a win at once while playing.
    void OnCheatToggle();
    void OnCheatFinish();
    void UnlockAllLevels();
    void OnUp() {}
    void UpdateUI() {}
    void ShowTutorial(bool show);
    void TouchHurt();
    void SoundButtonSelect();
    void SoundButtonProceed();
    void SoundButtonCancel();

    // Whether the pointer (a finger id, -1 for the mouse) is over a UI element this frame.
    static bool IsPointerOverUI(int pointerId);

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroyInstance() override;

private:
    // The actions tied to entering each state, one function a state.
    void EnterState(eState oldState, eState newState);
    void EnterTitleScreen();
    void EnterLevelSelector();
    void EnterGameStart(bool restart, eState oldState);
    void EnterStartPlaying();
    void EnterGameOver();
    void EnterGameSuccess();
    void EnterGameSkipped();
    void EnterProceed();
    // The tuning settings, or the defaults of a new asset while there are none.
    const SystemVariables& Settings() const;
    void SetControls(bool active);
    void PlayMusic(const std::string& track, float delay);
    void FadeMusicOut();
    void ShowSingle(const char* screen, bool show);

    // True only while SetupGame builds the level: the goal check of the start states then belongs to the
    // new level, and reports of the outgoing board before the build are not checked against the goals.
    bool buildingLevel = false;
    // Its subscriptions to the board's reports.
    BoardListener boardListener; // the running level's burning and destroyed reports
};
