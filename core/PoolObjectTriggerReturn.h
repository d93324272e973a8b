#pragma once
// Gives a pooled object back to its pool when it enters this object's 3D trigger.
#include "engine/physics3d/TriggerHandler3D.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class PoolObjectTriggerReturn : public engine::Component, public engine::TriggerHandler3D {
public:
    // From the physics world: the entering collider's body decides what goes back.
    void OnTriggerEnter(engine::Collider& other) override;
    // body: the object that carries the entering collider's physics body; none (a collider without a
    // body) and an object that is not pooled are let pass.
    void OnTriggerEnter(engine::GameObject* body);

    static void RegisterType();
};
