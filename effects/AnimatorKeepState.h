#pragma once
// Makes its object's animation state machine keep its state and parameters while the object is off,
// instead of starting over when it comes back.
#include "engine/scene/Component.h"

class AnimatorKeepState : public engine::Component {
public:
    static void RegisterType();

protected:
    void Awake() override;
};
