#pragma once
// The frame's animation phase: every animator that is enabled on an active object, advanced once by
// the frame's time. The main loop calls Advance after the tweens and before LateUpdate.
#include <vector>

namespace engine {

class Animator;

class AnimationSystem {
public:
    // Each animator takes the scaled or the unscaled frame time, as its update mode says, in the order
    // the animators were enabled. Animators that a clip event enables start in the next frame; ones it
    // switches off or destroys stop at once.
    static void Advance();
    // Animators that the next Advance would move.
    static int AnimatorCount();

private:
    friend class Animator;

    static void Register(Animator* animator);
    static void Unregister(Animator* animator);
    static void Compact();

    // Slots of switched-off animators read null until the next compaction, so that the list can change
    // while Advance walks it.
    static std::vector<Animator*> sAnimators;
    static bool sAdvancing;
    static bool sHasGaps;
};

} // namespace engine
