/*
 * Looks up an edge collider and a renderer once on waking, then answers from whichever is there,
 * asking the collider first.
 */
#include "effects/GetBounds.h"

#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void GetBounds::RegisterType() { engine::TypeRegistry::Register<GetBounds>("GetBounds"); }

void GetBounds::Awake() {
    edge = GetComponent<engine::EdgeCollider2D>();
    ren = GetComponent<engine::Renderer>();
}

bool GetBounds::GetObjectBounds(engine::Bounds& bounds) const {
    if (const engine::EdgeCollider2D* e = edge.Get()) {
        bounds = e->bounds();
        return true;
    }
    // Also reached when the collider found on waking has since gone.
    if (const engine::Renderer* r = ren.Get()) {
        bounds = r->bounds();
        return true;
    }
    return false;
}
