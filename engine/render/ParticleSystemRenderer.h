#pragma once
// Draws the particles of the ParticleSystem on its object: each a square of the particle's size (world
// units) facing the camera, turned by its rotation, tinted by its colour, showing the material's main
// texture (white without one). All particles of a system share one piece of geometry, so systems with
// the same material batch together.
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    bool GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const override;
    void Emit(DrawList& list, const RenderView& view) const override;

    static void RegisterType();

private:
    const ParticleSystem* System() const;
};

} // namespace engine
