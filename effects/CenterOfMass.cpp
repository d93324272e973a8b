/*
 * Passes centerOfGravity to the object's 3D body once, at start; this class does not pass on later
 * changes to the field.
 */
#include "effects/CenterOfMass.h"

#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void CenterOfMass::RegisterType() {
    engine::TypeRegistry::Register<CenterOfMass>("CenterOfMass")
        .Field("centerOfGravity", &CenterOfMass::centerOfGravity);
}

void CenterOfMass::Start() {
    if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>()) rb->SetCenterOfMass(centerOfGravity);
}
