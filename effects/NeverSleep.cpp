/*
 * Checks the body every frame and wakes it only when asleep; an object without one is left alone.
 */
#include "effects/NeverSleep.h"

#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void NeverSleep::RegisterType() { engine::TypeRegistry::Register<NeverSleep>("NeverSleep"); }

void NeverSleep::Update() {
    if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>(); rb && rb->IsSleeping()) rb->WakeUp();
}
