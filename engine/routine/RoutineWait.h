#pragma once
// What a routine waits for when it suspends: `co_await WaitSeconds(0.5f);`. Every wait lasts at least
// until the next frame, so a routine that loops on a zero wait still lets the frame go on.
namespace engine {

struct RoutineWait {
    enum class Kind {
        Frames,
        FixedStep,
        Seconds,
        UnscaledSeconds
    };

    Kind kind = Kind::Frames;
    int frames = 1;       // Frames: resumes in phase 5 of the frame this many frames on (at least 1)
    float seconds = 0.0f; // Seconds, UnscaledSeconds: time that must pass, counted from the next frame
};

inline RoutineWait WaitFrames(int frames = 1) { return {RoutineWait::Kind::Frames, frames, 0.0f}; }
// Resumes right after the next fixed step's FixedUpdate; never while the time scale is 0.
inline RoutineWait WaitForFixedStep() { return {RoutineWait::Kind::FixedStep, 0, 0.0f}; }
// Scaled game time: stands still while the time scale is 0.
inline RoutineWait WaitSeconds(float seconds) { return {RoutineWait::Kind::Seconds, 0, seconds}; }
inline RoutineWait WaitSecondsUnscaled(float seconds) { return {RoutineWait::Kind::UnscaledSeconds, 0, seconds}; }

} // namespace engine
