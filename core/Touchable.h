#pragma once
// An invisible UI graphic that only catches pointers: it draws nothing, and a point inside its
// rectangle hits it whenever its object is active in the hierarchy, whatever canvas groups or clipping
// its parents carry.
#include "engine/ui/Graphic.h"

class Touchable : public engine::Graphic {
public:
    void Emit(engine::UIDrawList& list, const engine::UIDrawList::State& state) override;
    bool Raycast(engine::Vector2 screen) const override;
    bool IgnoresParentRaycastFilters() const override { return true; }

    static void RegisterType();
};
