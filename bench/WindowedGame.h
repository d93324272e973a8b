#pragma once
// The shipped game as the executable runs it in a window, on SDL's offscreen driver: the real main loop in
// real time (paced while anything moves, idle until input or a timed wake while nothing does), sound through
// SDL, and scripted taps that reach it as a finger's would. For the benchmarks of what frames cost; CPU is
// the process's own (every thread, Mesa's included), which a machine shared with other work does not skew.
#include <functional>
#include <memory>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Window.h"
#include "engine/render/Graphics.h"
#include "game/GameManager.h"
#include "puzzle/TweenTilePresentation.h"

class WindowedGame {
public:
    // What a stretch of the loop cost.
    struct Sample {
        double wallSeconds = 0;
        double cpuSeconds = 0; // user and system time of the whole process
        int framesRun = 0;
        int framesDrawn = 0;
        double CpuShare() const { return wallSeconds > 0 ? cpuSeconds / wallSeconds : 0; }
    };

    // A fresh data folder whose stored progress makes that campaign level the current one.
    explicit WindowedGame(int currentLevel);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // False, with why, when there is no offscreen GL or the scenes were refused.
    bool Start(std::string& why);
    // Turns of the loop until done holds; false after that many seconds of the clock.
    bool StepUntil(const std::function<bool()>& done, double seconds);
    // The loop has nothing moving and waits for input or a timed wake.
    bool Idle() const { return app_->IdleSeconds() > 0; }
    // A finger's press and release on the middle of the object, each in a turn of the loop.
    bool Tap(const std::string& objectPath);
    // The title's play button, the campaign list, the current level's button, on to play.
    bool ReachLevel(int level, std::string& why);
    Sample Measure(double seconds);

    GameManager* gm() const { return GameManager::sInst; }

private:
    std::string dataDir_;
    TweenTilePresentation presentation_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Graphics> graphics_;
    std::unique_ptr<engine::Analytics> analytics_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::App> app_;
};
