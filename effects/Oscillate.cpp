/*
 * Sets up one endless back-and-forth tween at start and leaves the motion to it.
 */
#include "effects/Oscillate.h"

#include <cmath>

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"

void Oscillate::RegisterType() {
    engine::TypeRegistry::Register<Oscillate>("Oscillate")
        .Field("moveTween", &Oscillate::moveTween)
        .Field("direction", &Oscillate::direction)
        .Field("duration", &Oscillate::duration)
        .Field("timeOffsetScale", &Oscillate::timeOffsetScale);
}

float Oscillate::StartPhase(engine::Vector3 p, float scale, float length) {
    const float phase = std::fabs(p.x + p.y + p.z) * scale;
    // An infinite phase or a zero length would make fmod give NaN. Otherwise the phase wraps:
    // coordinates summing to 12 at scale 0.2 give 2.4, which over a length of 1 becomes 0.4.
    if (!std::isfinite(phase) || length <= 0.0f) return 0.0f;
    return std::fmod(phase, length);
}

void Oscillate::Start() {
    // A swing of no length has nothing to tween.
    if (!(duration > 0.0f)) {
        Global::DebugLogWarning("Oscillate on " + gameObject()->name() + ": duration must be above 0");
        return;
    }
    engine::Transform& t = *transform();
    // The swing is in local space, but its phase comes from the world position.
    engine::Tweens::LocalMove(&t, t.localPosition() + direction, duration)
        .SetEase(moveTween)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .Goto(StartPhase(t.position(), timeOffsetScale, duration));
}
