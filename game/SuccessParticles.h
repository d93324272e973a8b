#pragma once
// Plays the particle system on its object while its goal is done (or, reversed, while it is not);
// stops it for good once the goal has failed.
#include "engine/scene/Component.h"
#include "game/ISuccessIndicator.h"

class SuccessParticles : public engine::Component, public ISuccessIndicator {
public:
    bool reverseShow = false; // shows while NOT successful

    void SetSuccess(bool success) override;
    void SetFailed() override;

    static void RegisterType();
};
