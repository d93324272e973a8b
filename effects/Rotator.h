#pragma once
// Spins its object about its own axes at a constant rate (degrees per second per axis). A long frame
// turns it at most a thirtieth of a second's worth, so a hitch never shows as a jump.
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class Rotator : public engine::Component {
public:
    engine::Vector3 rotation;
    bool unscaledTime = true; // keeps spinning while the game is paused

    static void RegisterType();

protected:
    void Update() override;
};
