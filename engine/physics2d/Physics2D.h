#pragma once
// Queries over the 2D colliders of the current world.
//
// Order of results: nearest the camera first, which in this game's world is the lowest world z of the
// collider's object (the camera looks along +z); colliders at the same z come in the order they were
// enabled, the earliest first. A collider's object is on one layer; a query takes the colliders whose
// layer's bit is set in the mask.
#include <vector>

#include "engine/base/Vector2.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    // Whether queries find triggers (on by default).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // Every enabled collider on an active object that contains the point, in the order above; out is
    // cleared first. Returns the count.
    static int OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
    // The first of those, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);

    // One fixed step of the bodies and joints (see PhysicsWorld2D).
    static void Simulate(float seconds);
};

} // namespace engine
