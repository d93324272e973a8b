#pragma once
// Sets one output group's volume when its object wakes, as a scene's mixer settings do: the groups are
// turned down from full scale so that what plays at once leaves headroom for the master limiter.
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class AudioGroupVolume : public Component {
public:
    std::string group;  // the output group by name, made when first named
    float volumeDb = 0; // decibels against full volume; 0 leaves the group as it is, at most 0

    static void RegisterType();
    void Awake() override;
};

} // namespace engine
