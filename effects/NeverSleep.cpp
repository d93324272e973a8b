/*
 * Looks for the body every frame and wakes it only when it sleeps; without a body it does nothing.
 */
#include "effects/NeverSleep.h"

#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"

void NeverSleep::Update() {
    if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>(); rb && rb->IsSleeping()) rb->WakeUp();
}
