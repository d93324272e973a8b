#pragma once
// Gives a pooled object back to its pool when it enters this object's trigger.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class PoolObjectTriggerReturn : public engine::Component {
public:
    // body: the object that carries the entering collider's physics body; none (a collider without a
    // body) and an object that is not pooled are let pass.
    void OnTriggerEnter(engine::GameObject* body);
};
