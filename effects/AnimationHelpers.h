#pragma once
// What animation clips call by name at their key frames: switch the object off or destroy it, play a
// sound by name or by index, vibrate, stop a particle system's emission, or fire a call list set in the
// scene. These method names are part of the clips' data format.
#include <string>
#include <vector>

#include "data/SoundDef.h"
#include "engine/base/Ref.h"
#include "engine/scene/CallList.h"
#include "engine/scene/Component.h"

class AnimationHelpers : public engine::Component {
public:
    engine::Ref<engine::GameObject> actionTarget;
    engine::CallList eventTarget;
    std::vector<SoundDef> sounds;

    void DisableSelf();
    void DestroySelf();
    void PlaySound(const std::string& sound);
    void PlaySoundIndex(int soundIndex);
    void Vibrate();
    void StopParticles();
    void TriggerEventTarget();

    static void RegisterType();
};
