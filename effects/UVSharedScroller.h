#pragma once
// Scrolls the picture of shared materials, so every object drawing with them scrolls together; at the
// start it can hand the first of them to other renderers.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

class UVSharedScroller : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> sharedMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> targetObjects;
    engine::Vector2 offset;
    float speed = 0;

    // The offset after a step of dt seconds from current, each component kept in [0, 1).
    static engine::Vector2 Scrolled(engine::Vector2 current, engine::Vector2 offset, float speed, float dt);

    static void RegisterType();

protected:
    void Start() override;
    void LateUpdate() override;
};
