#include "engine/physics2d/Physics2DTypes.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterPhysics2DTypes() {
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
}

} // namespace engine
