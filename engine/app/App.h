#pragma once
// The main loop: owns the World and the routine scheduler and runs the frame in its pinned order.
//
//  1. platform events (FramePhase::PlatformEvents), then the input snapshot
//  2. fixed steps while a whole one is due (none at time scale 0): FixedUpdate, Physics, routines
//     waiting for a fixed step; the frame time reads the step's length meanwhile
//  3. UiEvents   4. Update   5. routines waiting for frames or seconds, delayed calls
//  6. Tweens     7. Animation, Particles   8. LateUpdate   9. UiLayout, Audio   10. Render, DebugOverlay
// 11. end of frame: deferred destructions, pending scene loads; then asynchronous loads deliver.
//
// Headless, every frame lasts the configured frame time and frames follow each other at once. Otherwise
// frames take the wall-clock time and are paced to Time::TargetFrameRate() while anything moves; once
// nothing can change the next frame (see FrameActivity), the loop waits for an input event or the next
// timed wake, and at most Time::MaximumDeltaTime() so that game time keeps pace with the clock.
// Either way the renderer draws only a frame whose picture differs from the last one shown; the counts
// of frames drawn and skipped tell the two apart.
#include <array>
#include <chrono>
#include <functional>

#include "engine/app/FramePhase.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace engine {

class App {
public:
    struct Settings {
        bool headless = true;
        float frameTime = 1.0f / 60.0f; // seconds per frame, headless
        int frames = -1;                // frames Run() runs; -1 runs until Quit()
    };

    explicit App(Settings settings);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The app that is running, if any.
    static App* Current();

    World& world() { return world_; }
    RoutineScheduler& routines() { return routines_; }
    const Settings& settings() const { return settings_; }

    // Replaces what runs in that slot; an empty function clears it.
    void SetPhase(FramePhase phase, std::function<void()> work);
    // How the loop waits when it is idle: returns after that many seconds or as soon as an input event
    // arrives (the window's event wait). By default a plain sleep.
    void SetIdleWait(std::function<void(double seconds)> wait);

    // One frame that lasted `seconds` of wall-clock time.
    void RunFrame(float seconds);
    // One turn of Run's loop: waits as the loop does (paced to the frame rate, or idle until input or a
    // timed wake), then runs the frame. For benchmarks that drive the real loop step by step.
    void Step();
    // Frames until the frame count of the settings is reached or Quit() is called, then the player's
    // preferences are written out. The exit code: Quit's, or 1 when the preferences could not be written.
    int Run();
    // Ends Run() after the current frame.
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quit_; }
    int FramesRun() const { return framesRun_; }
    // Frames whose picture changed and was drawn, and frames that showed no change and drew nothing.
    int FramesDrawn() const { return framesDrawn_; }
    int FramesSkipped() const { return framesSkipped_; }
    // After the last frame: how long the loop in a window may wait before the next one must run. 0 while
    // anything moves (the next frame runs at the frame rate); otherwise the time until the earliest timed
    // wake, at most Time::MaximumDeltaTime(). Headless runs every frame; tests read it to play the window's
    // loop with their own clock.
    double IdleSeconds() const;

private:
    void RunPhase(FramePhase phase);
    float NextFrameSeconds();
    void EndFrameActivity();

    static App* current_;
    App* previous_ = nullptr;

    Settings settings_;
    World world_;
    RoutineScheduler routines_;
    std::array<std::function<void()>, static_cast<std::size_t>(FramePhase::Count)> phases_;
    std::function<void(double)> idleWait_;
    std::chrono::steady_clock::time_point frameStart_;
    std::chrono::steady_clock::time_point frameEnd_;
    int framesRun_ = 0;
    int framesDrawn_ = 0;
    int framesSkipped_ = 0;
    double idleSeconds_ = 0;
    bool sceneJustLoaded_ = false; // the next frame is a new scene's first: it runs at once, unpaced
    int exitCode_ = 0;
    bool quit_ = false;
};

} // namespace engine
