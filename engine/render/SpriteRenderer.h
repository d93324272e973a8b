#pragma once
// Draws a sprite on its object: the picture tinted by color (alpha included), mirrored about the object's
// origin by flipX and flipY. Sprites sharing a material and a texture join one draw call.
#include <memory>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    bool GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const override;
    void Emit(DrawList& list, const RenderView& view) const override;
    const Texture* BatchTexture() const override;

private:
    // The sprite's corners in the object's space after flipping: x0, y0, x1, y1.
    void Corners(float c[4]) const;
};

} // namespace engine
