/*
 * Registers fields and methods under the names clips use, then forwards each call to the engine or
 * game service behind it, keeping no state of its own between calls. Sounds go through the current
 * SoundRequests bank, looked up at each call, and are dropped silently when there is none. The
 * particle and event calls act on what was wired into actionTarget and eventTarget.
 */
#include "effects/AnimationHelpers.h"

#include "core/Global.h"
#include "core/SoundRequests.h"
#include "core/Vibration.h"
#include "data/SoundDefField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

void AnimationHelpers::RegisterType() {
    engine::TypeRegistry::Register<AnimationHelpers>("AnimationHelpers")
        .Field("actionTarget", &AnimationHelpers::actionTarget)
        .Field("eventTarget", &AnimationHelpers::eventTarget)
        .Field("sounds", &AnimationHelpers::sounds)
        .Method("DisableSelf", &AnimationHelpers::DisableSelf)
        .Method("DestroySelf", &AnimationHelpers::DestroySelf)
        .Method("PlaySound", &AnimationHelpers::PlaySound)
        .Method("PlaySoundIndex", &AnimationHelpers::PlaySoundIndex)
        .Method("Vibrate", &AnimationHelpers::Vibrate)
        .Method("StopParticles", &AnimationHelpers::StopParticles)
        .Method("TriggerEventTarget", &AnimationHelpers::TriggerEventTarget);
}

void AnimationHelpers::DisableSelf() { gameObject()->SetActive(false); }

void AnimationHelpers::DestroySelf() { engine::Destroy(gameObject()); }

void AnimationHelpers::PlaySound(const std::string& sound) {
    if (SoundRequests* bank = SoundRequests::Current()) bank->PlayNamed(sound);
}

void AnimationHelpers::PlaySoundIndex(int soundIndex) {
    // Checked before the bank is looked up, so a bad index is logged even when no bank exists.
    // With three sounds, 0 to 2 pass; with an empty list every index is refused.
    if (soundIndex < 0 || soundIndex >= static_cast<int>(sounds.size())) {
        Global::DebugLogError("AnimationHelpers on " + gameObject()->name() + ": no sound " +
                              std::to_string(soundIndex) + " of " + std::to_string(sounds.size()));
        return;
    }
    SoundRequests* bank = SoundRequests::Current();
    if (!bank) return;
    const SoundDef& def = sounds[static_cast<std::size_t>(soundIndex)];
    // Only a 3D sound is given this object's transform; the others pass null.
    bank->PlayAt(def, def.is3D ? transform() : nullptr);
}

void AnimationHelpers::Vibrate() { Vibration::Vibrate(); }

void AnimationHelpers::StopParticles() {
    engine::GameObject* target = actionTarget.Get();
    // A missing target, or one without a particle system, makes the call do nothing.
    if (engine::ParticleSystem* ps = target ? target->GetComponent<engine::ParticleSystem>() : nullptr) ps->Stop(true);
}

void AnimationHelpers::TriggerEventTarget() { eventTarget.Invoke(); }
