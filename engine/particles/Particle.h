#pragma once
// One live particle, in its system's local space. The renderer reads these as they are.
#include "engine/base/Color.h"
#include "engine/base/Vector3.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;   // units per second
    float age = 0;      // seconds since it was emitted
    float lifetime = 0; // seconds it lives in all
    float startSize = 0;
    float size = 0;     // startSize scaled by the size over its life
    float rotation = 0; // radians about the view axis
    Color startColor;
    Color color; // startColor tinted by the colour over its life
};

} // namespace engine
