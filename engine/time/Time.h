#pragma once
// The frame clock: one static state that the main loop advances and everything else reads.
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

namespace engine {

class Time {
public:
    // Scaled frame time; inside a fixed step it reads the fixed step's length.
    static float DeltaTime() { return sState.inFixedTimeStep ? sState.fixedDeltaTime : sState.deltaTime; }
    // The frame time before scaling, capped like the scaled one.
    static float UnscaledDeltaTime() { return sState.unscaledDeltaTime; }

    static float TimeScale() { return sState.timeScale; }
    // Refuses a negative (or not-a-number) scale with an error log and keeps the old one.
    static bool SetTimeScale(float scale);

    static float FixedDeltaTime() { return sState.fixedDeltaTime; }
    // The clock time one fixed step stands for: the step's length before the time scale, so what steps
    // on it keeps its pace in slow motion. At time scale 0 no step runs; it then reads the step's length.
    static float FixedUnscaledDeltaTime() {
        return sState.timeScale > 0.0f ? sState.fixedDeltaTime / sState.timeScale : sState.fixedDeltaTime;
    }
    static bool SetFixedDeltaTime(float seconds);

    // The cap on one frame's unscaled time (applied before scaling), so a stall (a debugger, a slow load)
    // does not burst into many fixed steps.
    static float MaximumDeltaTime() { return sState.maximumDeltaTime; }
    static bool SetMaximumDeltaTime(float seconds);

    static bool InFixedTimeStep() { return sState.inFixedTimeStep; }

    // Frames begun since start (or Reset); the first frame reads 1, start-up before it reads 0.
    static int FrameCount() { return sState.frameCount; }

    // Scaled time since start at the beginning of this frame; inside a fixed step, the fixed clock.
    static float CurrentTime() { return sState.inFixedTimeStep ? sState.fixedTime : sState.time; }
    static float UnscaledTime() { return sState.unscaledTime; }
    // Scaled time since the last single scene load began (since start before any).
    static float TimeSinceLevelLoad() { return CurrentTime() - sState.levelLoadTime; }
    // Called by the world as a single scene load replaces the loaded scenes.
    static void MarkLevelLoaded() { sState.levelLoadTime = sState.time; }
    // Scaled time of the fixed steps run so far (a whole number of steps).
    static float FixedTime() { return sState.fixedTime; }
    // Scaled seconds until the next fixed step is due.
    static float FixedStepDueIn() {
        return sState.fixedDeltaTime > sState.accumulator ? sState.fixedDeltaTime - sState.accumulator : 0.0f;
    }

    // Frames per second the main loop aims for; -1 (or any value <= 0) runs unthrottled.
    static int TargetFrameRate() { return sState.targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { sState.targetFrameRate = framesPerSecond; }

    // Starts a frame that took rawSeconds of wall-clock time: caps it, scales it, advances the clocks and
    // the fixed-step accumulator, counts the frame.
    static void BeginFrame(float rawSeconds);
    // True (and takes one step off the accumulator) while a whole fixed step is due; never at time scale 0.
    static bool ConsumeFixedStep();
    static void EnterFixedStep() { sState.inFixedTimeStep = true; }
    static void ExitFixedStep() { sState.inFixedTimeStep = false; }

    // Back to the start-up state and the default settings; for tests.
    static void Reset();

private:
    // Fields with their start-up values; Reset() goes back to them.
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
    static State sState;
};

} // namespace engine
