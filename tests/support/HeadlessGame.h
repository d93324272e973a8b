#pragma once
// The whole game, headless: the app's frame as the executable builds it, the scene of
// tests/game/WholeGame.scene.json (the real managers, screens, overlay, game-flow template and level
// buttons) or the shipped main scene, and scripted touches that reach the game only through the input
// snapshot, as a finger's would. The tests, the play benchmark and the kill test's player share it; it uses
// the data folder that is current when Start runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/TileDef.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Vector2.h"
#include "game/GameManager.h"
#include "puzzle/TweenTilePresentation.h"

class GameControls;
class GameProgressUIManager;
class LevelManager;
class SaveData;
class ScreenManager;
class SoundManager;
class Tile;
class TileLevel;

class HeadlessGame {
public:
    using eState = GameManager::eState;

    static constexpr float kFrame = 1.0f / 60.0f;
    // The campaign of levels/flow/FlowCampaign.json, in order.
    enum Level {
        kSpark = 0,
        kIntact = 1,
        kBurning = 2,
        kBudget = 3
    };

    HeadlessGame() = default;
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads the scene and wakes it, with the executable's own registration and frame phases; false (with
    // why) when the scene was refused or lacks one of the managers.
    bool Start(std::string& why);
    // The same for the shipped main scene.
    bool StartShipped(std::string& why);

    void Frame(int frames = 1);
    // Frames until done() holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900);
    bool RunUntilState(eState wanted, int maxFrames = 900) {
        return RunUntil([&] { return gm->state == wanted; }, maxFrames);
    }

    // One finger (the game's finger 0) in screen pixels; each call is one frame.
    void Press(engine::Vector2 at);
    void MoveTo(engine::Vector2 at);
    void Release(engine::Vector2 at);
    void Tap(engine::Vector2 at) {
        Press(at);
        Release(at);
    }
    // The centre of the object's rectangle on screen (UI world space is screen pixels); false when the
    // scene has no such object.
    bool ScreenPointOf(const std::string& objectPath, engine::Vector2& out) const;
    bool TapButton(const std::string& objectPath);
    // The middle of the board cell as drawn, in screen pixels.
    engine::Vector2 CellOnScreen(int x, int z) const;
    // A press on the cell, a drag of that many inches in the direction over four frames, then the release.
    void Drag(int x, int z, TileDef::eDirection direction, float inches);

    // Stored progress of a player who has reached the campaign's last level, so that every level's button
    // takes presses; before Start.
    static void UnlockCampaign();
    // From start-up to the title screen, settled.
    bool StartToTitle();
    // The title's play button, the campaign list, the level's button, and on until play begins; false when
    // the level's button does not take presses (a locked level).
    bool PlayLevel(Level index);

    // The clip of the most recent music request ("" for none), and how many sources of a sound play now
    // (a play within the last moments of a short sound shows as one more).
    std::string LastMusic() const;
    int SourcesPlaying(const std::string& sound) const;

    // Every tile and wall stands where the level put it (none is flying in or out).
    bool TilesInPlace() const;
    // A board cell's item, or null.
    Tile* Item(int x, int z) const;

    // Slides and fly-ins take their time, as in the windowed game.
    TweenTilePresentation presentation;
    std::unique_ptr<engine::App> app;
    // The null device mixes each frame's time; tests may capture what it mixed.
    std::unique_ptr<engine::AudioSystem> audio;
    engine::NullAudioDevice* audioOut = nullptr;
    GameManager* gm = nullptr;
    GameControls* controls = nullptr;
    GameProgressUIManager* progress = nullptr;
    LevelManager* levels = nullptr;
    SaveData* save = nullptr;
    ScreenManager* screens = nullptr;
    SoundManager* sound = nullptr;
    TileLevel* level = nullptr;
    // Every change of state (a change to the same state is not one), in order.
    std::vector<eState> path;
    // Called after every frame, when set.
    std::function<void()> onFrame;

private:
    // The executable's type registration, a headless app with its frame phases, and the null audio device.
    void Boot();
    // Finds the managers of the loaded scene and starts recording the path; false (with why) when one is missing.
    bool FindManagers(std::string& why);
};

// "ES_START_PLAYING, ES_PLAYING", for failure messages.
std::string PathText(const std::vector<GameManager::eState>& path);
