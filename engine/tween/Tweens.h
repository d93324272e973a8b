#pragma once
// The tween pool and its factories. The main loop calls Advance once a frame, after the routines and
// before the animators; completion callbacks run inside it. Tweens hold their targets through Ref, so a
// destroyed object's tweens end quietly at the next Advance.
#include <cstdint>
#include <functional>

#include "engine/base/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Transform;
struct TweenRecord;
struct SequenceRecord;

class Tweens {
public:
    // Reads and writes one alpha of an object; each answers false when the object has nothing to
    // fade. The UI module installs them, since only it knows which visuals an object may carry.
    struct AlphaHook {
        bool (*get)(GameObject& object, float& alpha) = nullptr;
        bool (*set)(GameObject& object, float alpha) = nullptr;
    };
    // The alpha of whatever visual an object carries.
    static void SetAlphaHook(AlphaHook hook);
    // What is installed, for other modules that drive an alpha without depending on the UI.
    static const AlphaHook& alphaHook();
    // The alpha of an object's canvas group.
    static void SetCanvasGroupHook(AlphaHook hook);

    // Each factory starts a tween to run from the next Advance on, from the value the target has when
    // its delay is over to the given end, over duration seconds (a negative duration is logged and
    // counts as 0). A missing target is logged and answered with an inactive handle.
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    static Tween LocalMoveZ(Transform* target, float to, float duration);
    static Tween Move(Transform* target, Vector3 to, float duration); // world position
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    static Tween MoveZ(Transform* target, float to, float duration);
    static Tween LocalScale(Transform* target, Vector3 to, float duration);
    static Tween LocalScale(Transform* target, float to, float duration); // every axis to the same scale
    static Tween Fade(GameObject* target, float to, float duration);      // through the alpha hook
    static Tween CanvasGroupFade(GameObject* target, float to, float duration);
    // From a given start; the setter gets every value, the end value last. LinkTo ties it to an object.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);

    static Sequence CreateSequence();

    // Kills, without completing them, every tween whose target (or linked object) is this object or
    // its transform; answers how many. Sequences go on without them.
    static int KillAll(GameObject* object);
    // Every tween and sequence, without completing any; for shutdown and tests.
    static void KillAll();

    // Makes room for this many tweens and sequences at once without allocating; the pool still
    // grows past it when needed, and never shrinks. False (and a log line) for a negative size.
    static bool SetCapacity(int tweens, int sequences);
    static int TweenCapacity();
    static int SequenceCapacity();
    // Running tweens, those inside sequences included.
    static int ActiveTweens();
    static int ActiveSequences();

    // Scaled tweens advance by Time::DeltaTime(), unscaled ones by Time::UnscaledDeltaTime().
    static void Advance();
    // The same with the frame times given; for tests and benchmarks.
    static void Advance(float scaledSeconds, float unscaledSeconds);

private:
    friend class Tween;
    friend class Sequence;

    // seconds when it is a finite number not below 0; otherwise a log line naming what, and 0.
    static float CheckedSeconds(float seconds, const char* what);
    static TweenRecord* Find(Tween tween);
    static SequenceRecord* Find(Sequence sequence);
    static void Kill(TweenRecord& record, bool complete);
    static void Kill(SequenceRecord& record, bool complete);
    static void Goto(TweenRecord& record, float position);
    static bool AddToSequence(Sequence sequence, float start, Tween tween, bool setLastStart);
};

} // namespace engine
