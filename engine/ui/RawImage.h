#pragma once
// A texture by name shown through a UV rectangle, which may run past 0..1 to repeat it.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::string texture; // texture name; empty draws plain colour
    Rect uvRect{0, 0, 1, 1};

    void Emit(UIDrawList& list, const UIDrawList::State& state) override;

    static void RegisterType();
};

} // namespace engine
