/*
 * Show prefers an animator trigger named after the request and falls back to the object's active
 * flag; Awake looks the animator up first because its optional Show(false) already needs it.
 */
#include "ui/ShowHide.h"

#include "core/Global.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void ShowHide::RegisterType() {
    engine::TypeRegistry::Register<ShowHide>("ShowHide")
        .Field("forceOffAtStart", &ShowHide::forceOffAtStart)
        .Method("Show", &ShowHide::Show);
}

void ShowHide::Awake() {
    anim = GetComponent<engine::Animator>();
    if (forceOffAtStart) Show(false);
}

void ShowHide::Show(bool show) {
    const char* parameter = show ? "Show" : "Hide";
    if (engine::Animator* animator = anim.Get(); Global::AnimatorHasParameter(animator, parameter)) {
        animator->SetTrigger(parameter);
        return;
    }
    gameObject()->SetActive(show);
}
