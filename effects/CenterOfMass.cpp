/*
 * Passes the configured point to the body once; without a body nothing happens.
 */
#include "effects/CenterOfMass.h"

#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"

void CenterOfMass::Start() {
    if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>()) rb->SetCenterOfMass(centerOfGravity);
}
