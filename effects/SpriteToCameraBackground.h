#pragma once
// Scales a backdrop sprite so that it covers an orthographic camera's whole view, overflowing along its
// longer side; follows the screen's shape every frame.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class SpriteRenderer;
} // namespace engine

class SpriteToCameraBackground : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Camera> mainCamera; // orthographic

    void AdjustSpriteScale();

    static void RegisterType();

protected:
    void Start() override { AdjustSpriteScale(); }
    void Update() override { AdjustSpriteScale(); }
};
