/*
 * Sets one flag on the animator at wake; without an animator nothing happens.
 */
#include "effects/AnimatorKeepState.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

void AnimatorKeepState::Awake() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->keepStateOnDisable = true;
}
