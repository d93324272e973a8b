#pragma once
// The frame clock: state of the current World (EngineState) that the main loop advances and everything else
// reads; a fresh World starts it from its defaults.
//
// The main loop drives it, once a frame:
//     Time::BeginFrame(rawSeconds);
//     while (Time::ConsumeFixedStep()) {
//         Time::EnterFixedStep();
//         ... FixedUpdate, routines waiting for a fixed step ...
//         Time::ExitFixedStep();
//     }
//     ... the rest of the frame ...
// All times are in seconds.

#include "engine/base/EngineState.h"

namespace engine {

class Time {
public:
    // Scaled frame time; inside a fixed step it reads the fixed step's length.
    static float DeltaTime() {
        const State& s = S();
        return s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime;
    }
    // The frame time before scaling, capped like the scaled one.
    static float UnscaledDeltaTime() { return S().unscaledDeltaTime; }

    static float TimeScale() { return S().timeScale; }
    // Refuses a negative (or not-a-number) scale with an error log and keeps the old one.
    static bool SetTimeScale(float scale);

    static float FixedDeltaTime() { return S().fixedDeltaTime; }
    // The clock time one fixed step stands for: the step's length before the time scale, so what steps
    // on it keeps its pace in slow motion. At time scale 0 no step runs; it then reads the step's length.
    static float FixedUnscaledDeltaTime() {
        return S().timeScale > 0.0f ? S().fixedDeltaTime / S().timeScale : S().fixedDeltaTime;
    }
    static bool SetFixedDeltaTime(float seconds);

    // The cap on one frame's unscaled time (applied before scaling), so a stall (a debugger, a slow load)
    // does not burst into many fixed steps.
    static float MaximumDeltaTime() { return S().maximumDeltaTime; }
    static bool SetMaximumDeltaTime(float seconds);

    static bool InFixedTimeStep() { return S().inFixedTimeStep; }

    // Frames begun since the world started; the first frame reads 1, start-up before it reads 0.
    static int FrameCount() { return S().frameCount; }

    // Scaled time since start at the beginning of this frame; inside a fixed step, the fixed clock.
    static float CurrentTime() {
        const State& s = S();
        return s.inFixedTimeStep ? s.fixedTime : s.time;
    }
    static float UnscaledTime() { return S().unscaledTime; }
    // Scaled time since the last single scene load began (since start before any).
    static float TimeSinceLevelLoad() { return CurrentTime() - S().levelLoadTime; }
    // Called by the world as a single scene load replaces the loaded scenes.
    static void MarkLevelLoaded() { S().levelLoadTime = S().time; }
    // Scaled time of the fixed steps run so far (a whole number of steps).
    static float FixedTime() { return S().fixedTime; }
    // Scaled seconds until the next fixed step is due.
    static float FixedStepDueIn() {
        return S().fixedDeltaTime > S().accumulator ? S().fixedDeltaTime - S().accumulator : 0.0f;
    }

    // Frames per second the main loop aims for; -1 (or any value <= 0) runs unthrottled.
    static int TargetFrameRate() { return S().targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }

    // Starts a frame that took rawSeconds of wall-clock time: caps it, scales it, advances the clocks and
    // the fixed-step accumulator, counts the frame.
    static void BeginFrame(float rawSeconds);
    // True (and takes one step off the accumulator) while a whole fixed step is due; never at time scale 0.
    static bool ConsumeFixedStep();
    static void EnterFixedStep() { S().inFixedTimeStep = true; }
    static void ExitFixedStep() { S().inFixedTimeStep = false; }

private:
    // Fields with their start-up values.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 0.3333f;
        float accumulator = 0.0f; // scaled seconds not yet run as fixed steps
        bool inFixedTimeStep = false;
        int frameCount = 0;
        float time = 0.0f;
        float unscaledTime = 0.0f;
        float fixedTime = 0.0f;
        float levelLoadTime = 0.0f;
        int targetFrameRate = -1;
    };
    static State& S() { return EngineState::Of<State>(); }
};

} // namespace engine
