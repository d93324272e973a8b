/*
 * Records the object's position once per step, from the frame callback or the fixed one as
 * drawInFixedUpdate chooses, not both.
 */
#include "effects/PositionTracker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void PositionTracker::RegisterType() {
    engine::TypeRegistry::Register<PositionTracker>("PositionTracker")
        .Field("showDuration", &PositionTracker::showDuration)
        .Field("colour", &PositionTracker::colour)
        .Field("velocityColour", &PositionTracker::velocityColour)
        .Field("drawInFixedUpdate", &PositionTracker::drawInFixedUpdate);
}

void PositionTracker::Update() {
    if (!drawInFixedUpdate) Track();
}

void PositionTracker::FixedUpdate() {
    if (drawInFixedUpdate) Track();
}

void PositionTracker::Track() {
    lastPos = transform()->position();
    // Nothing here clears this, so it separates a real position at zero from one not yet taken.
    lastSet = true;
}
