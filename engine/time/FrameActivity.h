#pragma once
// Whether the next frame can look different from the last, so that the main loop skips the frames that
// cannot: a still screen then costs no drawing, and in a window no frames at all until an input event or
// the next timed wake.
//
// Anything that moves on its own says so, every frame (or fixed step) while it moves:
//     if (fading) engine::FrameActivity::KeepAwake();
// Anything that waits for a time without changing the picture meanwhile says when it is due:
//     engine::FrameActivity::WakeIn(delay - elapsed);   // scaled seconds: stands still at time scale 0
// Tweens, animators, particle systems, routines, delayed calls and asynchronous loads report themselves;
// input events and resizes wake the loop through the window; a frame whose picture changed keeps it
// awake for the next one. What is left to components is motion driven from their own Update or
// FixedUpdate, and timers they count themselves.
//
// The marks are state of the current World (EngineState).
#include "engine/base/EngineState.h"

namespace engine {

class FrameActivity {
public:
    // The next frame may differ (something moves or needs the next frame to run). Raised inside a fixed
    // step it holds until the next fixed step runs, so a simulation stepped at 50 Hz keeps 60 Hz frames.
    static void KeepAwake();
    // Nothing of the caller changes for that many seconds of scaled time; then a frame must run.
    static void WakeIn(float scaledSeconds);
    // The same in clock time (not held back by the time scale).
    static void WakeInUnscaled(float seconds);
    // From the renderer: this frame's picture differed from the last one shown and was drawn.
    static void Drawn();

    // The main loop's side. BeginFrame forgets the last frame's marks (not those of the last fixed step).
    static void BeginFrame();
    static void BeginFixedStep();
    static bool AwakeRequested() {
        const Marks& m = M();
        return m.frameAwake || m.fixedAwake;
    }
    static bool DrawnThisFrame() { return M().drawn; }
    // Seconds of clock time until the earliest wake asked for in this frame; negative when none.
    static float WakeDelay(float timeScale);

private:
    struct Marks {
        bool frameAwake = false;
        bool fixedAwake = false;
        bool drawn = false;
        float wakeScaled = -1.0f;   // negative: none asked
        float wakeUnscaled = -1.0f; // negative: none asked
    };
    static Marks& M() { return EngineState::Of<Marks>(); }
};

} // namespace engine
