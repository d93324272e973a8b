/*
 * Records the position in either the frame update or the fixed step, as drawInFixedUpdate chooses,
 * never in both.
 */
#include "effects/PositionTracker.h"

#include "engine/scene/GameObject.h"

void PositionTracker::Update() {
    if (!drawInFixedUpdate) Track();
}

void PositionTracker::FixedUpdate() {
    if (drawInFixedUpdate) Track();
}

void PositionTracker::Track() {
    lastPos = transform()->position();
    lastSet = true;
}
