#pragma once
// The slots of the frame where modules that the main loop does not know plug in their work, one function
// each, in frame order. The numbers are the steps of the frame (see App.h).

namespace engine {

enum class FramePhase {
    PlatformEvents, // 1: feed the raw events of the window or a script, before the input snapshot is taken
    Physics,        // 2: inside each fixed step, after FixedUpdate, before routines waiting for the step
    UiEvents,       // 3: pointer events to UI handlers
    Tweens,         // 6
    Animation,      // 7: state machines and their clip events
    Particles,      // 7
    UiLayout,       // 9
    Audio,          // 9: commands flush to the mixer
    Render,         // 10
    DebugOverlay,   // 10
    Count
};

} // namespace engine
