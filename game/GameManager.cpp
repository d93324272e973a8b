/*
 * Runs the game as a state machine that Update drives once a frame and SetState changes: SetState
 * ends a pause, does the leaving work, stores the state, tells the listeners and runs the Enter
 * function. A level starts in EnterGameStart, is built by SetupGame once the screen is covered,
 * and is played when readyToPlay is set. Moves, fires and destroyed tiles feed the counters and
 * UpdateAndSuccessCheck, which lets the LevelOutcome judge the goals; the play states then follow
 * its phase. Saving, music and screens hang on the Enter functions, so a state has to be entered
 * through SetState for them to happen. The other managers are reached through their single
 * instances, which may be absent.
 */
#include "game/GameManager.h"

#include <optional>
#include <string>

#include "audio/SoundManager.h"
#include "core/Global.h"
#include "core/InputSystems.h"
#include "engine/base/Random.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/CurrencyManager.h"
#include "game/GameControls.h"
#include "game/GameProgressUIManager.h"
#include "game/LevelManager.h"
#include "game/SaveData.h"
#include "puzzle/BoardEvents.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TileMover.h"
#include "services/AnalyticsIntegration.h"
#include "ui/RatingBar.h"
#include "ui/ScreenManager.h"

using eState = GameManager::eState;
using eGoalState = GameProgressUIManager::eGoalState;
using ePhase = LevelOutcome::ePhase;

namespace {
constexpr int kTweenCapacity = 700;
constexpr int kSequenceCapacity = 50;
constexpr int kTargetFrameRate = 60;

// ES_NO_MOVES_END is left out, so SetState switches the controls off on the way into it although
// the goals are still being judged.
bool IsPlay(eState s) { return s == eState::ES_PLAYING || s == eState::ES_PLAYING_PRE_SUCCESS; }

// The states of play and its ends, as the level's outcome names them.
eState StateOf(ePhase phase) {
    // An open outcome leaves the switch and takes the return at the end, which also serves a value
    // outside the enum.
    switch (phase) {
    case ePhase::EP_OPEN: break;
    case ePhase::EP_WINNING: return eState::ES_PLAYING_PRE_SUCCESS;
    case ePhase::EP_OUT_OF_MOVES: return eState::ES_NO_MOVES_END;
    case ePhase::EP_WON: return eState::ES_GAME_SUCCESS;
    case ePhase::EP_LOST: return eState::ES_GAME_OVER;
    }
    return eState::ES_PLAYING;
}

// The reverse of StateOf. A state outside play and its ends gives nullopt, which tells SetState to
// leave the outcome as it is.
std::optional<ePhase> PhaseOf(eState state) {
    switch (state) {
    case eState::ES_PLAYING: return ePhase::EP_OPEN;
    case eState::ES_PLAYING_PRE_SUCCESS: return ePhase::EP_WINNING;
    case eState::ES_NO_MOVES_END: return ePhase::EP_OUT_OF_MOVES;
    case eState::ES_GAME_SUCCESS: return ePhase::EP_WON;
    case eState::ES_GAME_OVER: return ePhase::EP_LOST;
    default: return std::nullopt;
    }
}

ScreenManager* Screens() { return ScreenManager::sInst; }

int CampaignIndex() {
    SaveData* save = SaveData::sInst;
    // Without save data the game counts as being on the first campaign level, so
    // ShowTutorial(true) works with the hint of index 0.
    return save ? save->currentMasterLevelIndex() : 0;
}

const std::string& LevelId(const TileLevel* level) {
    // The function returns a reference, so the fallback has to outlive the call. A real id lives
    // in the level definition, and its reference is good only as long as that definition.
    static const std::string none;
    return level && level->levelDef ? level->levelDef->uniqueID : none;
}
} // namespace

const char* GameManager::StateName(eState s) {
    switch (s) {
    case eState::ES_OFF: return "ES_OFF";
    case eState::ES_INIT: return "ES_INIT";
    case eState::ES_TITLE_SCREEN: return "ES_TITLE_SCREEN";
    case eState::ES_MAIN_MENU: return "ES_MAIN_MENU";
    case eState::ES_LEVEL_SELECTOR: return "ES_LEVEL_SELECTOR";
    case eState::ES_GAME_START: return "ES_GAME_START";
    case eState::ES_GAME_RESTART: return "ES_GAME_RESTART";
    case eState::ES_START_PLAYING: return "ES_START_PLAYING";
    case eState::ES_PLAYING: return "ES_PLAYING";
    case eState::ES_PLAYING_PRE_SUCCESS: return "ES_PLAYING_PRE_SUCCESS";
    case eState::ES_NO_MOVES_END: return "ES_NO_MOVES_END";
    case eState::ES_GAME_OVER: return "ES_GAME_OVER";
    case eState::ES_GAME_SUCCESS: return "ES_GAME_SUCCESS";
    case eState::ES_GAME_SKIPPED: return "ES_GAME_SKIPPED";
    case eState::ES_PROCEED: return "ES_PROCEED";
    }
    return "";
}

void GameManager::RegisterType() {
    // The strings stand apart from the C++ names: renaming a member does not rename its entry
    // here, and a new member is not registered until a line is added.
    engine::TypeRegistry::Register<GameManager>("GameManager")
        .Field("sysAsset", &GameManager::sysAsset)
        .Field("mainCam", &GameManager::mainCam)
        .Field("gameControls", &GameManager::gameControls)
        .Field("level", &GameManager::level)
        .Field("tutorialDrag", &GameManager::tutorialDrag)
        .Field("levelRatingPanel", &GameManager::levelRatingPanel)
        .Field("ratingDifficultyBar", &GameManager::ratingDifficultyBar)
        .Field("ratingFunBar", &GameManager::ratingFunBar)
        .Field("EOGRatingVisuals", &GameManager::EOGRatingVisuals)
        .Field("EOGRatingGameplay", &GameManager::EOGRatingGameplay)
        .Field("EOGRatingPlayOnMobile", &GameManager::EOGRatingPlayOnMobile)
        .Field("skipLevelButton", &GameManager::skipLevelButton)
        .Field("cheatActive", &GameManager::cheatActive)
        .Field("debugLabels", &GameManager::debugLabels)
        .Method("OnReadyToPlay", &GameManager::OnReadyToPlay)
        .Method("PauseGame", &GameManager::PauseGame)
        .Method("ShowSkipConfirm", &GameManager::ShowSkipConfirm)
        .Method("SkipLevel", &GameManager::SkipLevel)
        .Method("SoundButtonSelect", &GameManager::SoundButtonSelect)
        .Method("SoundButtonProceed", &GameManager::SoundButtonProceed)
        .Method("SoundButtonCancel", &GameManager::SoundButtonCancel)
        .Method("ToggleOptions", &GameManager::ToggleOptions)
        .Method("OnClearProgressRequest", &GameManager::OnClearProgressRequest)
        .Method("ClearProgress", &GameManager::ClearProgress)
        .Method("OnCloseLastLevelCompleted", &GameManager::OnCloseLastLevelCompleted)
        .Method("OnCheatToggle", &GameManager::OnCheatToggle)
        .Method("OnCheatFinish", &GameManager::OnCheatFinish)
        .Method("UnlockAllLevels", &GameManager::UnlockAllLevels)
        .Method("ShowTutorial", &GameManager::ShowTutorial)
        .Method("TouchHurt", &GameManager::TouchHurt)
        .Method("OnUp", &GameManager::OnUp)
        .Method("UpdateUI", &GameManager::UpdateUI);
}

// ---- waking and the frame ----

void GameManager::Awake() {
    sInst = this;
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
    // Settings that are already set win over the asset. They have to be in place before the next
    // line hands them to the board.
    if (!sys && !sysAsset.empty()) sys = SystemVariables::LoadShared(sysAsset);
    if (TileLevel* board = level.Get()) board->sys = sys;
    ListenTo(level.Get());
}

void GameManager::ListenTo(TileLevel* board) {
    // The level pointer and the listener change together, so the board that SetupGame builds on is
    // also the one whose reports are counted.
    level = board;
    boardListener.ListenTo(board);
    // The board reports to whichever manager is the game's single instance.
    boardListener.On(&BoardEvents::tileBurning, [this](Tile& tile, bool burning) {
        if (sInst == this) TileBurning(tile, burning);
    });
    boardListener.On(&BoardEvents::tileDestroyed, [this](Tile& tile) {
        if (sInst == this) TileDestroyed(tile);
    });
}

// The board callbacks hold this manager's pointer, so they must not outlast the instance.
void GameManager::OnDestroyInstance() { boardListener.Stop(); }

void GameManager::Start() {
    const int tracks = sys ? static_cast<int>(sys->levelsMusic.size()) : 0;
    // A random track starts the round; EnterGameStart steps on from it through the list and wraps
    // at the end.
    levelsMusicIndex = tracks > 0 ? engine::Random::Range(0, tracks) : 0;
    SetState(eState::ES_INIT);
}

bool GameManager::IsPointerOverUI(int pointerId) {
    engine::EventSystem* events = engine::EventSystem::current();
    // Without an event system no press counts as being on the UI.
    return events && events->IsPointerOverGameObject(pointerId);
}

void GameManager::Update() {
    const float frameTime = engine::Time::DeltaTime();
    // The clocks advance before the input is read. A state entered by a press in this frame
    // therefore begins at 0, and the switch below, which reads the state afterwards, already runs
    // that new state's case in the same frame.
    stateTime += frameTime;
    outcome.Advance(frameTime);
    // The only input poll of play: a move, its goal check and the state change that follows happen in here.
    InputSystems::UpdateInput();

    TileLevel* board = level.Get();
    switch (state) {
    case eState::ES_INIT: {
        SoundManager* sound = SoundManager::sInst;
        // Asked again each frame until the sound is ready; with no sound manager there is nothing
        // to wait for and the title comes at once.
        if (sound && !sound->initialised) break;
        Global::DebugLog("Sound system initialised: " + std::to_string(engine::Time::UnscaledTime()) + "s");
        SetControls(false);
        ShowTutorial(false);
        if (ScreenManager* screens = Screens()) screens->ShowScreen("");
        SetState(eState::ES_TITLE_SCREEN);
        break;
    }
    case eState::ES_START_PLAYING:
        // EnterStartPlaying cleared the flag on the way in, so a signal left from an earlier level
        // cannot start this one. The two states before this one have no case here: they move on
        // through the transition callback.
        if (readyToPlay) {
            if (ScreenManager* screens = Screens()) screens->ShowScreen("InGameUIMain", false, 0);
            SetState(eState::ES_PLAYING);
        }
        break;
    case eState::ES_PLAYING:
    case eState::ES_PLAYING_PRE_SUCCESS:
    case eState::ES_NO_MOVES_END: {
        GameProgressUIManager* progress = GameProgressUIManager::sInst;
        // Without a progress manager moves count as available, so the level is not reported as
        // being out of them.
        const bool movesLeft = !progress || progress->AreMovesAvailable();
        const bool due = outcome.Tick(board && board->activelyChanging, movesLeft);
        // A wait that runs needs its frame when it ends, even on a still screen.
        if (state != eState::ES_PLAYING) engine::FrameActivity::WakeIn(outcome.Remaining());
        // Nothing has to be judged, but Tick may have moved the phase by itself, for instance when
        // the moves ran out; the state then follows it.
        if (!due) {
            if (eState next = StateOf(outcome.phase()); next != state) SetState(next);
        } else if (state == eState::ES_PLAYING_PRE_SUCCESS) {
            // The wait before the win is over, so the goals are read once more and this reading
            // decides. It is done here because UpdateAndSuccessCheck returns at once in
            // ES_PLAYING_PRE_SUCCESS. With no progress manager the goals count as not complete.
            outcome.Settle(progress ? progress->UpdateActiveIndicators() : eGoalState::EGS_NOT_COMPLETE);
            SetState(StateOf(outcome.phase()));
        } else {
            UpdateAndSuccessCheck();
        }
        break;
    }
    case eState::ES_GAME_OVER:
    case eState::ES_GAME_SUCCESS: {
        // A new press of the first finger on the board: not one held from before, not on a button.
        const InputSystems::InputData* first = InputSystems::inputs[0].get();
        // Until kResultTapDelay has passed, a press is ignored, so the last taps of play do not
        // close the result. Leaving a success this way goes through SetState, which stores the
        // rating chosen on the panel.
        if (stateTime > kResultTapDelay && InputSystems::inputsCount > 0 && first && first->isDownPress &&
            !IsPointerOverUI(first->fingerIndex))
            SetState(eState::ES_LEVEL_SELECTOR);
        break;
    }
    case eState::ES_GAME_SKIPPED: {
        const float endTime = sys ? sys->skippedLevelEndTime : SystemVariables{}.skippedLevelEndTime;
        // The remaining time is asked for so that a frame comes when it ends: with an end time of
        // 2 and 0.5 already spent, the wake is set 1.5 ahead.
        engine::FrameActivity::WakeIn(endTime - stateTime);
        if (stateTime >= endTime) SetState(eState::ES_LEVEL_SELECTOR);
        break;
    }
    default: break;
    }
}

// ---- the state change ----

void GameManager::SetControls(bool active) {
    if (GameControls* controls = gameControls.Get()) controls->SetControls(active);
}

void GameManager::SetState(eState newState) {
    const eState oldState = state;
    // Comes first because a change can be made from the pause menu, as a skip is; without it the
    // time scale would stay 0 and the menu would stay up in the new state. PauseGame does not call
    // SetState, so this cannot loop.
    if (paused) PauseGame(false);

    switch (oldState) {
    case eState::ES_PLAYING:
    case eState::ES_PLAYING_PRE_SUCCESS:
        // Going between ES_PLAYING and ES_PLAYING_PRE_SUCCESS leaves the controls as they are;
        // going anywhere else from these two switches them off.
        if (!IsPlay(newState)) SetControls(false);
        break;
    // Needs its own empty case: the default one would switch the controls back on when a late fire
    // turns the lack of moves into a win and the state goes to ES_PLAYING_PRE_SUCCESS.
    case eState::ES_NO_MOVES_END: break;
    case eState::ES_GAME_SUCCESS:
        // The panel is active only where EnterGameSuccess left a rating open. The bars are read on
        // leaving because the player can change them until then, and while the board still holds
        // the finished level, whose id is needed. A missing bar gives 0.
        if (engine::GameObject* panel = levelRatingPanel.Get(); panel && panel->activeSelf()) {
            RatingBar* difficulty = ratingDifficultyBar.Get();
            RatingBar* fun = ratingFunBar.Get();
            if (SaveData* save = SaveData::sInst)
                save->SetLevelRating(LevelId(level.Get()), save->currentMasterLevelIndex(),
                                     difficulty ? difficulty->GetRating() : 0, fun ? fun->GetRating() : 0);
        }
        break;
    default:
        // Play begins from a state outside it: the moves are released and the level's hint, if it
        // has one, appears.
        if (IsPlay(newState)) {
            SetControls(true);
            ShowTutorial(true);
        }
        break;
    }

    state = newState;
    // A change to the state already current keeps its timer.
    if (newState != oldState) {
        stateTime = 0;
        // When the outcome led the change, this is the phase it is already in. When the change
        // came from elsewhere, as from OnCheatFinish, it brings the outcome into line with the
        // state.
        if (std::optional<ePhase> phase = PhaseOf(newState)) outcome.Enter(*phase);
    }
    // Listeners are told even when both states are equal, which happens after a move that leaves
    // the level open; they have to compare the two if they care only about real changes.
    onStateChanged.Invoke(oldState, newState);
    // Runs last, because an Enter function may change the state again, as EnterProceed does;
    // listeners then hear both steps in order. It also runs for an unchanged state, so work added
    // for ES_PLAYING would be repeated after such goal checks.
    EnterState(oldState, newState);
}

void GameManager::PlayMusic(const std::string& track, float delay) {
    if (SoundManager* sound = SoundManager::sInst) sound->PlayMusic(track, 1, delay, true);
}

void GameManager::FadeMusicOut() {
    if (SoundManager* sound = SoundManager::sInst) sound->FadeMusic(false);
}

const SystemVariables& GameManager::Settings() const {
    // Static, so the reference stays good after the call. Callers that use this need no test of
    // sys; the places that test sys themselves do something else when it is absent, such as
    // playing no button sound.
    static const SystemVariables defaults;
    return sys ? *sys : defaults;
}

void GameManager::EnterState(eState oldState, eState newState) {
    switch (newState) {
    case eState::ES_TITLE_SCREEN: EnterTitleScreen(); break;
    case eState::ES_LEVEL_SELECTOR: EnterLevelSelector(); break;
    case eState::ES_GAME_START:
    case eState::ES_GAME_RESTART: EnterGameStart(newState == eState::ES_GAME_RESTART, oldState); break;
    case eState::ES_START_PLAYING: EnterStartPlaying(); break;
    case eState::ES_GAME_OVER: EnterGameOver(); break;
    case eState::ES_GAME_SUCCESS: EnterGameSuccess(); break;
    case eState::ES_GAME_SKIPPED: EnterGameSkipped(); break;
    case eState::ES_PROCEED: EnterProceed(); break;
    default: break;
    }
}

void GameManager::EnterTitleScreen() {
    if (ScreenManager* screens = Screens()) screens->ShowScreen("TitleScreen");
    PlayMusic(Settings().titleScreenMusic, 0);
}

void GameManager::EnterLevelSelector() {
    // Only starts the way out. The board is cleared and the list shown later, in
    // OnLevelSelectorTransition.
    float delay = 0;
    if (TileLevel* board = level.Get(); board && board->enabled()) {
        board->MoveTiles(false);
        // A board in use gets time for its tiles to move out before the selector comes; otherwise
        // there is no delay.
        delay = Settings().exitTransitionDelay;
    }
    if (ScreenManager* screens = Screens()) screens->SetTransitionOnCallback([this] { OnLevelSelectorTransition(); });
    if (LevelManager* levels = LevelManager::sInst) levels->ShowLevelSelector(delay);
}

void GameManager::EnterGameStart(bool restart, eState oldState) {
    // Kept for later: SetupGame and EnterStartPlaying read it after the transition, when the state
    // that asked for the restart is gone.
    restarted = restart;
    if (ScreenManager* screens = Screens()) {
        screens->ShowScreen("", true, 0);
        screens->SetTransitionOnCallback([this] { OnGameStartTransition(); });
    }
    // A restart keeps the music that plays, unless the level was lost.
    if (restarted && oldState != eState::ES_GAME_OVER) return;
    const SystemVariables& settings = Settings();
    const auto& tracks = settings.levelsMusic;
    if (tracks.empty()) {
        Global::DebugLogWarning("GameManager: no in-level music tracks in the settings");
        return;
    }
    // The index was drawn in Start from the settings of that time, and the list may since have
    // another length.
    if (levelsMusicIndex < 0 || levelsMusicIndex >= static_cast<int>(tracks.size())) levelsMusicIndex = 0;
    PlayMusic(tracks[static_cast<std::size_t>(levelsMusicIndex)], settings.gameMusicStartDelay);
    // With three tracks, index 2 plays the last one and leaves 0 for the next level. An empty list
    // has returned above, so this never divides by zero.
    levelsMusicIndex = (levelsMusicIndex + 1) % static_cast<int>(tracks.size());
}

void GameManager::EnterStartPlaying() {
    if (GameProgressUIManager* progress = GameProgressUIManager::sInst) progress->ShowGameProgressUI(true, restarted);
    // Cleared before the tiles are set moving, so a ready signal given during MoveTiles is not
    // wiped out. On a restart the tiles are not moved in, but Update still waits for the flag.
    readyToPlay = false;
    if (TileLevel* board = level.Get(); board && !restarted) board->MoveTiles(true);
}

void GameManager::EnterGameOver() {
    const SystemVariables& settings = Settings();
    if (ScreenManager* screens = Screens()) screens->ShowScreenSingle("GameOver", false, false);
    // The fade is meant for the level's music, so it comes before the fail track is asked for with
    // its own delay.
    FadeMusicOut();
    PlayMusic(settings.levelFailMusic, settings.levelGameOverMusicStartDelay);
}

void GameManager::EnterGameSuccess() {
    const SystemVariables& settings = Settings();
    SaveData* save = SaveData::sInst;
    const std::string& id = LevelId(level.Get());
    // Completion is stored on entering, so it does not depend on how or when the player leaves the
    // result screen.
    if (save) save->SetLevelCompleted(id, save->currentMasterLevelIndex());
    if (ScreenManager* screens = Screens()) {
        screens->HideScreenSingle("InGameUIMain", false, false);
        screens->ShowScreen("GameSuccess");
    }
    if (engine::GameObject* panel = levelRatingPanel.Get()) {
        LevelManager* levels = LevelManager::sInst;
        const SaveData::LevelStatus* status = save ? save->GetStatus(id) : nullptr;
        // One rating is enough: fun 0 with difficulty 3 counts as rated and hides the panel, while
        // 0 and 0 leaves it open. A level without a stored status counts as unrated.
        const bool rated = status && (status->ratingFun != 0 || status->ratingDifficulty != 0);
        // This is more than display: SetState takes the panel's active state as the sign that a
        // rating has to be stored.
        panel->SetActive(!(levels && levels->isTutorialLevel) && !rated);
    }
    if (SoundManager* sound = SoundManager::sInst) sound->PlaySound(settings.levelCompleteSFX, nullptr);
    FadeMusicOut();
    PlayMusic(settings.levelSuccessMusic, settings.levelSuccessMusicStartDelay);
}

void GameManager::EnterGameSkipped() {
    // Stored at once and not when the time in Update runs out.
    if (SaveData* save = SaveData::sInst) save->SetLevelSkipped(LevelId(level.Get()), save->currentMasterLevelIndex());
    if (GameProgressUIManager* progress = GameProgressUIManager::sInst) progress->ShowGameProgressUI(false, false);
    if (ScreenManager* screens = Screens()) {
        screens->HideScreenSingle("InGameUIMain", false, false);
        screens->ShowScreen("GameSkipped");
    }
}

void GameManager::EnterProceed() {
    FadeMusicOut();
    if (ScreenManager* screens = Screens()) screens->HideScreenSingle("GameSuccess", false, false);
    // ES_PROCEED is passed through within a single call. Work added below this line would run with
    // the level selector already entered.
    SetState(eState::ES_LEVEL_SELECTOR);
}

// ---- counters and the goal check ----

void GameManager::MoveSuccessful() {
    // Moves made with the cheat on are free. The count goes up before the goal check, so whatever
    // reads it there includes this move.
    if (!cheatActive) ++moveCount;
    ShowTutorial(false);
    UpdateAndSuccessCheck();
}

void GameManager::TileBurning(Tile& tile, bool burning) {
    // A type seen for the first time starts at 0. Two boxes catching fire give 2, and one of them
    // going out gives 1, so each report of a fire's end must have had its start counted.
    int& count = tilesBurningCount[tile.def->tileType];
    count += burning ? 1 : -1;
    // The test stands outside the assert so that the message is put together only when the count
    // really is negative.
    if (count < 0)
        Global::Assert(false,
                       "Negative burning count on type: " + std::string(TileDef::TileKinds().Name(tile.def->tileType)));
    // Listeners run between the count and the goal check: they see the new count, and the level
    // cannot end before they have heard of the fire.
    onTileBurning.Invoke(tile, burning);
    UpdateAndSuccessCheck();
}

void GameManager::TileDestroyed(Tile& tile) {
    ++tileDestroyedCount[tile.def->tileType];
    onTileDestroyed.Invoke(tile);
    UpdateAndSuccessCheck();
}

void GameManager::UpdateAndSuccessCheck() {
    // ES_NO_MOVES_END is let through because fires still running can complete the goals after the
    // last move. ES_PLAYING_PRE_SUCCESS is not: reports during that wait change nothing here, and
    // Update settles the result when it ends.
    switch (state) {
    case eState::ES_GAME_START:
    case eState::ES_GAME_RESTART:
        // Until the overlay has covered, the outgoing board still burns: its reports would judge the old
        // goals and could end a level that is being replaced.
        if (!buildingLevel) return;
        break;
    case eState::ES_PLAYING:
    case eState::ES_NO_MOVES_END: break;
    default: return;
    }
    GameProgressUIManager* progress = GameProgressUIManager::sInst;
    if (!progress) return;
    outcome.Judge(progress->UpdateActiveIndicators());
    SetState(StateOf(outcome.phase()));
}

void GameManager::ResetLevelCounters() {
    moveCount = 0;
    tileDestroyedCount.clear();
    tilesBurningCount.clear();
}

// ---- building and leaving a level ----

void GameManager::SetupGame() {
    LevelManager* levels = LevelManager::sInst;
    const TileLevelDef* next = levels ? levels->currentLevel.get() : nullptr;
    // A new outcome drops the phase and waits of the previous level. It has to exist before the
    // build, since reports from burning tiles are judged by it.
    outcome = LevelOutcome(
        {.delayToFinish = next ? next->delayToFinish : 0, .noMovesCheckTime = Settings().noMovesCheckTime});
    score = 0;
    moveCount = 0;
    if (GameProgressUIManager* progress = GameProgressUIManager::sInst) {
        // The goals are set up before the build for the same reason: the check reads them while
        // the tiles are being made.
        progress->Init();
        progress->ShowGameProgressUI(true, restarted);
    }
    if (ScreenManager* screens = Screens()) screens->ShowScreenSingle("InGameUIBottom", false, false);
    // Must come before CreateLevel. A tile that burns from the start is counted during the build;
    // clearing afterwards would lose that 1, and its going out would bring the count to -1 and
    // trip the assert in TileBurning.
    tileDestroyedCount.clear();
    tilesBurningCount.clear();
    if (TileLevel* board = level.Get(); board && levels) {
        // Tiles that burn from the start report, and run the goal check, in the middle of the build.
        buildingLevel = true;
        board->sys = sys;
        board->CreateLevel(levels->currentLevel);
        buildingLevel = false;
    } else {
        Global::DebugLogError("GameManager: no level or no level manager to build the level with");
    }
    // A goal check during the build may already have moved the state into play, which shows the
    // hint. It is hidden again here and returns when ES_PLAYING is entered after the tiles are
    // ready.
    ShowTutorial(false);
}

void GameManager::OnGameStartTransition() {
    if (ScreenManager* screens = Screens()) screens->HideAllSingleScreens();
    // Runs while the screen is covered, so the old board is replaced out of sight. The build comes
    // before the next step because the try is counted on the id of the level just built; restarts
    // count as tries too.
    SetupGame();
    if (SaveData* save = SaveData::sInst; save && level && level->levelDef)
        save->IncrementLevelTries(level->levelDef->uniqueID);
    // Also takes back the controls if a report during the build had moved the state into play.
    SetState(eState::ES_START_PLAYING);
}

void GameManager::OnLevelSelectorTransition() {
    ScreenManager* screens = Screens();
    if (screens) screens->HideAllSingleScreens();
    if (TileLevel* board = level.Get()) board->ClearLevel();
    PlayMusic(sys ? sys->levelSelectScreenMusic : std::string(), 0);
    // Shown after HideAllSingleScreens, which would otherwise take them away again.
    if (screens)
        for (const char* name : {"CurrencyView", "OptionsButton", "MasterLevelSelectorBG"})
            screens->ShowScreenSingle(name, false, false);
    if (LevelManager* levels = LevelManager::sInst) {
        // The next level is chosen before the list is shown, so the list can be built around it.
        levels->SetNextLevel();
        levels->ShowLevelList();
    }
}

// ---- menus, hints and sounds ----

void GameManager::PauseGame(bool pause) {
    // A pause is a flag beside the state, not a state: play stays current and resumes where it
    // was.
    paused = pause;
    if (engine::GameObject* skip = skipLevelButton.Get()) {
        LevelManager* levels = LevelManager::sInst;
        SaveData* save = SaveData::sInst;
        const SaveData::LevelStatus* status =
            levels && levels->currentLevel && save ? save->GetStatus(levels->currentLevel->uniqueID) : nullptr;
        // Skipping is offered unless the level is known to be completed or skipped already; with
        // no level, save data or status the button is shown.
        skip->SetActive(!(status && (status->levelCompleted || status->levelSkipped)));
    }
    if (ScreenManager* screens = Screens()) {
        if (paused) screens->ShowScreenSingle("PauseMenu", false, false);
        else screens->HideScreenSingle("PauseMenu", false, false);
    }
    if (paused) SoundButtonSelect();
    else SoundButtonCancel();
    // SetState calls this with false for a change made during a pause, so the scale returns to 1
    // without the menu having to do it.
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
}

void GameManager::ShowSkipConfirm() {
    SoundButtonSelect();
    if (ScreenManager* screens = Screens()) screens->ShowScreenSingle("SkipConfirm", false, false);
}

void GameManager::SkipLevel(bool skip) {
    if (ScreenManager* screens = Screens()) screens->HideScreenSingle("SkipConfirm", false, false);
    if (!skip) {
        // Declining closes only the question; the pause menu and the pause stay.
        SoundButtonCancel();
        return;
    }
    SoundButtonProceed();
    // Before the check: a refused skip keeps the level paused with its music faded out.
    FadeMusicOut();
    CurrencyManager* currency = CurrencyManager::sInst;
    // The balance is tested before anything is drawn, so a refusal costs nothing. An absent
    // currency manager refuses as well.
    if (!currency || !currency->HaveCurrency(CurrencyManager::eCurrencies::EC_SKIPS, 1)) {
        Global::DebugLogWarning(">>>>>>>>>>>>>>> BUY SKIPS <<<<<<<<<<<<<<");
        return;
    }
    currency->DrawCurrency(CurrencyManager::eCurrencies::EC_SKIPS, 1);
    // Also ends the pause, since SetState lifts it first.
    SetState(eState::ES_GAME_SKIPPED);
}

void GameManager::OnLastLevelCompleted() {
    auto show = [] {
        if (ScreenManager* screens = Screens()) screens->ShowScreenSingle("EOGRating", false, false);
    };
    float delay = sys ? sys->EOGRatingShowDelay : 0;
    engine::RoutineScheduler* routines = engine::RoutineScheduler::Current();
    // With no delay or no scheduler the panel is shown at once, so it is not lost for want of
    // someone to run the wait.
    if (delay <= 0 || !routines) {
        show();
        return;
    }
    routines->Invoke(this, show, delay);
}

// Shown, or hidden through its clip; never made current.
void GameManager::ShowSingle(const char* screen, bool show) {
    if (ScreenManager* screens = Screens()) screens->ShowScreenSingle(show, screen, false, false, 0);
}

void GameManager::ToggleOptions() {
    ScreenManager* screens = Screens();
    // The screen manager is asked instead of a flag kept here, so the toggle stays right when the
    // menu is closed elsewhere, as ClearProgress does.
    const bool open = !(screens && screens->IsScreenActive("OptionsMenu"));
    if (open) SoundButtonSelect();
    else SoundButtonCancel();
    ShowSingle("OptionsMenu", open);
}

void GameManager::OnClearProgressRequest(bool show) {
    if (show) SoundButtonSelect();
    else SoundButtonCancel();
    ShowSingle("ClearProgressConfirm", show);
}

void GameManager::ClearProgress() {
    ScreenManager* screens = Screens();
    // The confirmation stays pressable while it animates away: a second "Yes" must not clear and leave again.
    if (screens && screens->IsTransitioning()) return;
    SoundButtonSelect();
    if (SaveData* save = SaveData::sInst) save->ClearProgress();
    if (CurrencyManager* currency = CurrencyManager::sInst) currency->ResetCurrency();
    if (screens) {
        screens->HideScreenSingle("ClearProgressConfirm", false, false);
        screens->HideScreenSingle("OptionsMenu", false, false);
    }
    // Comes after save data and currency are cleared, so the selector is entered with the new
    // values.
    SetState(eState::ES_LEVEL_SELECTOR);
}

void GameManager::OnCloseLastLevelCompleted() {
    // A missing bar is recorded as 0.
    auto rating = [](const engine::Ref<RatingBar>& bar) {
        RatingBar* b = bar.Get();
        return b ? b->GetRating() : 0;
    };
    if (AnalyticsIntegration* analytics = AnalyticsIntegration::sInst)
        analytics->RecordEOGRatingEvent(rating(EOGRatingVisuals), rating(EOGRatingGameplay),
                                        rating(EOGRatingPlayOnMobile));
    if (ScreenManager* screens = Screens()) screens->HideScreenSingle("EOGRating", false, false);
}

void GameManager::OnCheatToggle() {
    cheatActive = !cheatActive;
    ShowSingle("CheatActive", cheatActive);
}

void GameManager::OnCheatFinish() {
    // Works only in open play. The result is entered like a real one, so the level is stored as
    // completed.
    if (state == eState::ES_PLAYING) SetState(eState::ES_GAME_SUCCESS);
}

void GameManager::UnlockAllLevels() {
    if (SaveData* save = SaveData::sInst) save->DebugUnlockAllLevels();
    if (GameControls* controls = gameControls.Get()) controls->SetMasterLevels();
}

void GameManager::ShowTutorial(bool show) {
    // A list shorter than three entries gives null for the missing hints, and the code below skips
    // them.
    auto hint = [this](std::size_t i) { return i < tutorialDrag.size() ? tutorialDrag[i].Get() : nullptr; };
    if (!show) {
        // Covers the three slots used below; a further hint needs this bound raised, or it would
        // never be hidden.
        for (std::size_t i = 0; i < 3; ++i)
            if (engine::GameObject* h = hint(i)) h->SetActive(false);
        return;
    }
    // The first campaign levels teach the drag; a developer-list level counts as the last campaign index.
    const int index = CampaignIndex();
    if (index == 0 || index == 3) {
        // Campaign index 0 takes hint 0, index 3 takes hint 1 and index 4, further down, takes
        // hint 2; other levels show none.
        engine::GameObject* h = hint(index == 0 ? 0 : 1);
        TileLevel* board = level.Get();
        if (!h || !board) return;
        for (const auto& ref : board->activeTiles) {
            Tile* tile = ref.Get();
            // The hint goes to the first cardboard box in the board's list, and the return below
            // ends the search there. A board without one shows no hint.
            if (!tile || !tile->def || tile->def->tileType != TileDef::eTile::ET_CARDBOARD_BOX) continue;
            h->SetActive(true);
            // A box without a mover still gets the hint, at the place where the hint object
            // already stands.
            if (TileMover* mover = tile->GetComponent<TileMover>()) h->transform()->SetPosition(mover->basePosition);
            return;
        }
    } else if (index == 4) {
        engine::GameObject* h = hint(2);
        if (!h) return;
        h->SetActive(true);
        // Made invisible first because the fade begins only after its delay of 2; otherwise the
        // hint would stand there in full until then.
        if (auto* group = h->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
        engine::Tweens::CanvasGroupFade(h, 1, 1).SetDelay(2);
    }
}

void GameManager::TouchHurt() {
    if (ScreenManager* screens = Screens()) screens->ShowScreenSingle("HurtFX", false, false);
}

void GameManager::SoundButtonSelect() {
    // Needs the settings as well as the sound manager: without them the button stays silent and no
    // default sound is used. The two below work the same way.
    if (SoundManager* sound = SoundManager::sInst; sound && sys) sound->PlaySound(sys->soundSelect, nullptr);
}

void GameManager::SoundButtonProceed() {
    if (SoundManager* sound = SoundManager::sInst; sound && sys) sound->PlaySound(sys->soundProceed, nullptr);
}

void GameManager::SoundButtonCancel() {
    if (SoundManager* sound = SoundManager::sInst; sound && sys) sound->PlaySound(sys->soundCancel, nullptr);
}
