#pragma once
// Keeps its 3D body awake: wakes it whenever the physics world put it to sleep.
#include "engine/scene/Component.h"

class NeverSleep : public engine::Component {
public:
    static void RegisterType();

protected:
    void Update() override;
};
