/*
 * Turns each live particle into four vertices and six indices, sent to the draw list in a single
 * Append. System() answers null for a missing or empty system, so the bounds and Emit can rely on
 * at least one particle.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void ParticleSystemRenderer::RegisterType() {
    auto type = TypeRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    RendererFields(type, "material");
}

namespace {

// Index lists grow to the largest system drawn and are reused.
const std::uint32_t* QuadIndices(std::size_t quads) {
    // The returned pointer holds only until a later call grows the list, which may move it.
    static std::vector<std::uint32_t> indices;
    while (indices.size() < quads * 6) {
        // Six indices per quad stand for four vertices: at size 6, k is 4 and the second quad is
        // 4, 5, 6, 4, 6, 7.
        const auto k = static_cast<std::uint32_t>(indices.size() / 6 * 4);
        indices.insert(indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    return indices.data();
}

} // namespace

const ParticleSystem* ParticleSystemRenderer::System() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    return system && system->ParticleCount() > 0 ? system : nullptr;
}

bool ParticleSystemRenderer::GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const {
    const ParticleSystem* system = System();
    if (!system) return false;
    float half = 0;
    bool first = true;
    for (const Particle& p : system->Particles()) {
        const Vector3 at = localToWorld.MultiplyPoint3x4(p.position);
        // The first particle starts the box, so whatever out held before is not included.
        if (first) out = Bounds(at, Vector3());
        else out.Encapsulate(at);
        first = false;
        half = std::max(half, std::fabs(p.size) * 0.5f);
    }
    // Turned squares reach out to their corners.
    const float reach = half * 1.4142136f;
    // The largest particle sets the margin for all: size 2 gives half 1 and reach 1.414.
    out.extents += Vector3(reach, reach, reach);
    return true;
}

void ParticleSystemRenderer::Emit(DrawList& list, const RenderView& view) const {
    const ParticleSystem* system = System();
    if (!system) return;
    const auto particles = system->Particles();
    RenderVertex* v = list.Append(DrawMaterial(0), nullptr, static_cast<std::uint32_t>(particles.size() * 4),
                                  QuadIndices(particles.size()), static_cast<std::uint32_t>(particles.size() * 6));
    for (const Particle& p : particles) {
        const Vector3 centre = view.localToWorld.MultiplyPoint3x4(p.position);
        // Rotation is in radians. Only the centre goes through the object's matrix, so scaling the
        // object spreads particles without resizing them.
        const float half = p.size * 0.5f, c = std::cos(p.rotation), s = std::sin(p.rotation);
        // The square's half axes, turned about the view axis.
        const Vector3 a = (view.cameraRight * c + view.cameraUp * s) * half;
        // At a quarter turn c is 0 and s is 1, so a points along the camera's up and b along its
        // left.
        const Vector3 b = (view.cameraUp * c - view.cameraRight * s) * half;
        const Color32 tint = Color32::From(p.color);
        *v++ = {centre - a - b, {0, 0}, tint};
        *v++ = {centre + a - b, {1, 0}, tint};
        *v++ = {centre + a + b, {1, 1}, tint};
        *v++ = {centre - a + b, {0, 1}, tint};
    }
}

} // namespace engine
