#pragma once
// Tells whether an object with a given tag is inside its object's 3D trigger.
#include <string>

#include "engine/physics3d/TriggerHandler3D.h"
#include "engine/scene/Component.h"

class TriggerState : public engine::Component, public engine::TriggerHandler3D {
public:
    std::string objTag;
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void RegisterType();

protected:
    void OnDisable() override { triggered = false; }
};
