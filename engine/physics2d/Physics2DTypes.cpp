/*
 * Runs the RegisterType of each collider, then of the body and the hinge joint; Collider2D is
 * abstract and has no entry of its own.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

void RegisterPhysics2DTypes() {
    BoxCollider2D::RegisterType();
    CircleCollider2D::RegisterType();
    PolygonCollider2D::RegisterType();
    EdgeCollider2D::RegisterType();
    Rigidbody2D::RegisterType();
    HingeJoint2D::RegisterType();
}

} // namespace engine
