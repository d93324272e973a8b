/*
 * Emit turns each particle of the ParticleSystem on the same object into one quad, with the uv
 * taken from metrics that are cached until the sprite name or the picture source changes.
 */
#include "engine/ui/UIParticles.h"

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void UIParticles::RegisterType() {
    TypeRegistry::Register<UIParticles>("UIParticles").Base<Graphic>().Field("sprite", &UIParticles::sprite);
}

void UIParticles::Emit(UIDrawList& list, const UIDrawList::State& state) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) return;
    if (cachedGeneration_ != UIPictures::Generation() || cachedName_ != sprite) {
        UIPictures::Find(sprite, metrics_);
        cachedName_ = sprite;
        cachedGeneration_ = UIPictures::Generation();
    }
    const Transform& t = *transform();
    const Color tint = FinalColor(state);
    for (const Particle& p : system->Particles()) {
        // For size 2 and no rotation, a is (1, 0) and b is (0, 1), so the corners lie one unit
        // either side of the position, in the order Quad expects.
        const float half = p.size * 0.5f, c = std::cos(p.rotation), s = std::sin(p.rotation);
        // The square's half axes in the object's plane, turned by the particle's rotation.
        const Vector3 a{c * half, s * half, 0}, b{-s * half, c * half, 0};
        UIDrawList::Quad& q = list.Add(state);
        q.corners[0] = t.TransformPoint(p.position - a - b).XY();
        q.corners[1] = t.TransformPoint(p.position - a + b).XY();
        q.corners[2] = t.TransformPoint(p.position + a + b).XY();
        q.corners[3] = t.TransformPoint(p.position + a - b).XY();
        q.uv = metrics_.uv;
        q.color = p.color * tint;
        if (!sprite.empty()) {
            q.source = UIDrawList::SRC_SPRITE;
            // Points at the member itself, so this component and its name must last as long as the
            // list is read.
            q.picture = &sprite;
        }
    }
}

} // namespace engine
