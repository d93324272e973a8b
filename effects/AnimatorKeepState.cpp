/*
 * Sets one flag on the object's animator as the object wakes; an object without an animator is
 * left alone.
 */
#include "effects/AnimatorKeepState.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void AnimatorKeepState::RegisterType() { engine::TypeRegistry::Register<AnimatorKeepState>("AnimatorKeepState"); }

void AnimatorKeepState::Awake() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->keepStateOnDisable = true;
}
