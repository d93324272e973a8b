#pragma once
// Lets pointers hit the graphics of the canvas on its object: a canvas without one is drawn but never
// clicked. It answers from the frame's layout, so what it hits is what is drawn.
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GraphicRaycaster : public Component {
public:
    // Appends the ray-cast targets of its canvas under the point, topmost first.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& out) const;

    static void RegisterType();
};

} // namespace engine
