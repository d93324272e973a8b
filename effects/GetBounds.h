#pragma once
// Answers the bounds of its object's 2D edge collider, or else of its renderer.
#include "engine/base/Bounds.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class EdgeCollider2D;
class Renderer;
} // namespace engine

class GetBounds : public engine::Component {
public:
    engine::Ref<engine::EdgeCollider2D> edge;
    engine::Ref<engine::Renderer> ren;

    // False, with bounds untouched, when the object has neither.
    bool GetObjectBounds(engine::Bounds& bounds) const;

    static void RegisterType();

protected:
    void Awake() override;
};
