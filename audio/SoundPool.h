#pragma once
// The sources that play one sound name of the bank: one made when the clip loaded, copies added while all
// are busy, up to SoundManager::MAX_POLYPHONY. The bank owns them; the clip is kept here so that a pool
// whose sources were destroyed with the objects they stood under can make new ones.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

struct SoundPool {
    std::string key; // the upper-case sound name
    std::shared_ptr<const engine::AudioClip> clip;
    std::vector<engine::Ref<engine::AudioSource>> sources;
};
