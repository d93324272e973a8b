#pragma once
// Reshapes a ring mesh to new inner and outer radii. The ring holds its vertices in (inner, outer)
// pairs going round, the first pair repeated at the end; it lies in the x-z plane when vertex 2 has
// y = 0, else in the x-y plane. A radius below 0 leaves those vertices where they are.
#include "engine/scene/Component.h"

namespace engine {
class Mesh;
}

class RingModifier : public engine::Component {
public:
    float innerRadius = -1.0f;
    float outerRadius = -1.0f;

    void SetRingRadius(float newInnerRadius, float newOuterRadius);
    engine::Mesh* ringMesh() const;

    static void RegisterType();

protected:
    void Awake() override;

private:
    bool hasMesh_ = false;
};
