/*
 * Point queries here walk the list of live colliders, not Box2D's fixtures, so they need no
 * physics step first. OverlapPointAll filters, tests and sorts; the other two overloads are built
 * on it. Simulate is the one call that goes to the physics world.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

bool sQueriesHitTriggers = true;

// The layer is checked against 0 to 31 before the shift, since shifting a 32-bit value by more is
// undefined. A mask of 5 (binary 101) takes layers 0 and 2.
bool Wanted(const Collider2D* c, const World* world, int layerMask) {
    const GameObject* obj = c->gameObject();
    const int layer = obj->layer();
    if (obj->world() != world || layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0)
        return false;
    return sQueriesHitTriggers || !c->isTrigger;
}

} // namespace

bool Physics2D::QueriesHitTriggers() { return sQueriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { sQueriesHitTriggers = on; }

int Physics2D::OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    const World* world = World::Current();
    for (Collider2D* c : Collider2D::Live())
        if (Wanted(c, world, layerMask) && c->OverlapPoint(point)) out.push_back(c);
    // Live() is in enable order already, so a stable sort by z keeps it for ties.
    std::stable_sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    return static_cast<int>(out.size());
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    OverlapPointAll(point, layerMask, out);
    return out;
}

// Collects and sorts every hit just to take the first, so it costs as much as the full query.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    OverlapPointAll(point, layerMask, out);
    return out.empty() ? nullptr : out.front();
}

void Physics2D::Simulate(float seconds) { PhysicsWorld2D::Get().Step(seconds); }

} // namespace engine
