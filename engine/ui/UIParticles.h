#pragma once
// Draws the particles of the ParticleSystem on its object as part of the UI, where the cameras' particle
// renderer cannot reach: each a square of the particle's size (in the object's own units, canvas units
// under a plain canvas) at its place in the object's space, turned by its rotation, tinted by its colour
// times the graphic's, showing the sprite (plain colour without one). Pointers pass through it.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIPictures.h"

namespace engine {

class UIParticles : public Graphic {
public:
    std::string sprite; // picture name; empty draws plain squares

    UIParticles() { raycastTarget = false; }

    void Emit(UIDrawList& list, const UIDrawList::State& state) override;
    bool Raycast(Vector2) const override { return false; }

    static void RegisterType();

private:
    std::string cachedName_;
    UIPictures::Metrics metrics_;
    std::uint32_t cachedGeneration_ = 0;
};

} // namespace engine
