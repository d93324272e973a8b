/*
 * Keeps one flat list of pointers to the enabled animators and steps each of them once per
 * Advance. An animator stores its own slot number, so leaving the list costs no search. Slots
 * emptied since the last frame are closed up before the walk begins.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

namespace engine {

std::vector<Animator*> AnimationSystem::sAnimators;
bool AnimationSystem::sAdvancing = false;
bool AnimationSystem::sHasGaps = false;

void AnimationSystem::Advance() {
    if (sAdvancing) {
        Log::Error("AnimationSystem::Advance called from inside an animation event; ignored");
        return;
    }
    Compact();
    sAdvancing = true;
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // By index and up to the count at the start: events may enable animators, which append.
    const std::size_t count = sAnimators.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* a = sAnimators[i])
            a->Advance(a->updateMode == Animator::UpdateMode::Unscaled ? unscaled : scaled);
    }
    sAdvancing = false;
    // Asked after the walk, so animators that an event enabled during it count too. One that moves
    // is enough.
    for (const Animator* a : sAnimators)
        if (a && a->IsMoving()) {
            FrameActivity::KeepAwake();
            break;
        }
}

int AnimationSystem::AnimatorCount() {
    int n = 0;
    for (const Animator* a : sAnimators) n += a ? 1 : 0;
    return n;
}

void AnimationSystem::Register(Animator* animator) {
    if (animator->systemIndex_ >= 0) return;
    if (sAnimators.capacity() == 0) sAnimators.reserve(256);
    animator->systemIndex_ = static_cast<int>(sAnimators.size());
    sAnimators.push_back(animator);
}

void AnimationSystem::Unregister(Animator* animator) {
    if (animator->systemIndex_ < 0) return;
    // Nulled and not erased: erasing would shift later animators away from their stored
    // systemIndex_.
    sAnimators[static_cast<std::size_t>(animator->systemIndex_)] = nullptr;
    animator->systemIndex_ = -1;
    sHasGaps = true;
}

void AnimationSystem::Compact() {
    if (!sHasGaps) return;
    std::size_t kept = 0;
    // Moves entries down within the same vector, which works because kept is at most the position
    // being read.
    for (Animator* a : sAnimators) {
        if (!a) continue;
        a->systemIndex_ = static_cast<int>(kept);
        sAnimators[kept++] = a;
    }
    sAnimators.resize(kept);
    sHasGaps = false;
}

} // namespace engine
