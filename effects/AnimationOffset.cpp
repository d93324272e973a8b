/*
 * Replays the animator's current state once, at start, from a random fraction between 0 and 1;
 * without an animator or a named current state it does nothing.
 */
#include "effects/AnimationOffset.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void AnimationOffset::RegisterType() { engine::TypeRegistry::Register<AnimationOffset>("AnimationOffset"); }

void AnimationOffset::Start() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator || animator->CurrentStateName().empty()) return;
    const std::string state = animator->CurrentStateName();
    animator->Play(state, 0, engine::Random::Range(0.0f, 1.0f));
}
