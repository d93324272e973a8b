/*
 * Draws a fresh animator speed at each enable and warns instead when the object has no animator.
 */
#include "effects/AnimationSpeedAdjuster.h"

#include "core/Global.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void AnimationSpeedAdjuster::RegisterType() {
    engine::TypeRegistry::Register<AnimationSpeedAdjuster>("AnimationSpeedAdjuster")
        .Field("randomRange", &AnimationSpeedAdjuster::randomRange);
}

void AnimationSpeedAdjuster::OnEnable() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) {
        Global::DebugLogWarning("AnimationSpeedAdjuster on " + gameObject()->name() +
                                " needs an animator on its object");
        return;
    }
    // The default range of 0.1 gives 0.9 to 1.1. The draw replaces the old speed instead of
    // scaling it, so repeated enables do not drift.
    animator->speed = engine::Random::Range(1 - randomRange, 1 + randomRange);
}
