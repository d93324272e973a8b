#pragma once
// Gives its object's animation state machine a slightly different speed at every enable, so that many
// identical tiles do not animate in lock-step.
#include "engine/scene/Component.h"

class AnimationSpeedAdjuster : public engine::Component {
public:
    float randomRange = 0.1f; // half-width of the band around speed 1

    static void RegisterType();

protected:
    void OnEnable() override;
};
