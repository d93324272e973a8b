#include "engine/audio/AudioGroupVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void AudioGroupVolume::RegisterType() {
    TypeRegistry::Register<AudioGroupVolume>("AudioGroupVolume")
        .Field("group", &AudioGroupVolume::group)
        .Field("volumeDb", &AudioGroupVolume::volumeDb);
}

void AudioGroupVolume::Awake() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || group.empty()) return;
    const float db = std::isnan(volumeDb) ? 0.0f : std::min(volumeDb, 0.0f);
    audio->SetGroupVolume(audio->Group(group), std::pow(10.0f, db / 20.0f));
}

} // namespace engine
