/*
 * Binds text names to member pointers for the 2D physics components, one chain of Field calls per
 * type. The strings are the names scene and template files use, so renaming a C++ member must
 * leave its string alone.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterPhysics2DTypes() {
    // The offset and isTrigger members belong to Collider2D, yet each collider type lists them
    // again: a field has to be named in the chain of the type it is registered for.
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("size", &BoxCollider2D::size);
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("radius", &CircleCollider2D::radius);
    TypeRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("points", &PolygonCollider2D::points);
    TypeRegistry::Register<EdgeCollider2D>("EdgeCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("points", &EdgeCollider2D::points);
    TypeRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag);
    // The name "referenceAngle" is bound to referenceAngleSetting, the stored value; the member
    // called referenceAngle is a method and cannot be bound as a field.
    TypeRegistry::Register<HingeJoint2D>("HingeJoint2D")
        .Field("connectedBody", &HingeJoint2D::connectedBody)
        .Field("anchor", &HingeJoint2D::anchor)
        .Field("autoReferenceAngle", &HingeJoint2D::autoReferenceAngle)
        .Field("referenceAngle", &HingeJoint2D::referenceAngleSetting);
}

} // namespace engine
