#include "effects/AnimationHelpers.h"

#include "audio/SoundDefField.h"
#include "audio/SoundManager.h"
#include "core/Global.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "services/Vibration.h"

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
    if (SoundManager* sm = SoundManager::sInst) sm->PlaySound(sound);
}

void AnimationHelpers::PlaySoundIndex(int soundIndex) {
    if (soundIndex < 0 || soundIndex >= static_cast<int>(sounds.size())) {
        Global::DebugLogError("AnimationHelpers on " + gameObject()->name() + ": no sound " +
                              std::to_string(soundIndex) + " of " + std::to_string(sounds.size()));
        return;
    }
    SoundManager* sm = SoundManager::sInst;
    if (!sm) return;
    const SoundDef& def = sounds[static_cast<std::size_t>(soundIndex)];
    engine::Transform* position = def.is3D ? transform() : nullptr;
    engine::AudioSource* source = sm->PlaySound(def, position);
    if (position && source) SoundManager::SetRolloff(source, engine::AudioSource::ROLLOFF_LINEAR);
}

void AnimationHelpers::Vibrate() { Vibration::Vibrate(); }

void AnimationHelpers::StopParticles() {
    engine::GameObject* target = actionTarget.Get();
    if (engine::ParticleSystem* ps = target ? target->GetComponent<engine::ParticleSystem>() : nullptr) ps->Stop(true);
}

void AnimationHelpers::TriggerEventTarget() { eventTarget.Invoke(); }
