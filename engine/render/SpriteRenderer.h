#pragma once
// Draws a sprite on its object: the picture tinted by color (alpha included), mirrored about the object's
// origin by flipX and flipY. Sprites sharing a material and a texture join one draw call. Clips drive its
// tint ("color.r|g|b|a") and its picture ("sprite", by name).
#include <memory>
#include <string>

#include "engine/anim/AnimatedProperty.h"
#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer, public AnimatedProperty {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    bool GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const override;
    void Emit(DrawList& list, const RenderView& view) const override;
    const Texture* BatchTexture() const override;

    bool HasAnimatedChannel(AnimatedChannel channel) const override {
        return channel == AnimatedChannel::Color || channel == AnimatedChannel::Sprite;
    }
    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }
    // A picture that cannot be loaded (logged once by Pictures) leaves the current one.
    void SetAnimatedSprite(const std::string& name) override;

    static void RegisterType();

private:
    // The sprite's corners in the object's space after flipping: x0, y0, x1, y1.
    void Corners(float c[4]) const;
};

} // namespace engine
