#pragma once
// Restarts its object's current animation at a random point when it starts, so copies of one object
// do not move in step.
#include "engine/scene/Component.h"

class AnimationOffset : public engine::Component {
public:
    static void RegisterType();

protected:
    void Start() override;
};
