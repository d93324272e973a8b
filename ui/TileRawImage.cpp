/*
 * Start measures the texture and the rectangle and turns them into a UV width through UVWidthFor;
 * without a raw image or a known texture nothing changes.
 */
#include "ui/TileRawImage.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIPictures.h"
#include "engine/ui/UIRect.h"

void TileRawImage::RegisterType() { engine::TypeRegistry::Register<TileRawImage>("TileRawImage"); }

float TileRawImage::UVWidthFor(float textureWidth, float textureHeight, float rectWidth, float rectHeight) {
    // A 64 x 32 texture in a 400 x 100 rectangle gives 0.5 x 4 = 2 repeats.
    const float width = (textureHeight / textureWidth) * (rectWidth / rectHeight);
    return width > 0 && std::isfinite(width) ? width : 1.0f;
}

void TileRawImage::Start() {
    auto* raw = GetComponent<engine::RawImage>();
    engine::UIPictures::Metrics texture;
    if (!raw || !engine::UIPictures::Find(raw->texture, texture)) return;
    const engine::Vector2 size = engine::UIRect::Size(*transform());
    raw->uvRect = {0, 0, UVWidthFor(texture.size.x, texture.size.y, size.x, size.y), raw->uvRect.height};
}
