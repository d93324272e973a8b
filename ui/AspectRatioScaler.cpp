/*
 * At start the image's sprite and parent canvas are looked up, the aspect of the sprite's whole
 * source texture is derived, and CoverSize turns it into a size for the rectangle's sizeDelta. If
 * any lookup or size fails, the rectangle keeps the size it had.
 */
#include "ui/AspectRatioScaler.h"

#include <cmath>

#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIPictures.h"

void AspectRatioScaler::RegisterType() {
    engine::TypeRegistry::Register<AspectRatioScaler>("AspectRatioScaler").Field("image", &AspectRatioScaler::image);
}

namespace {
// NaN fails the comparison with 0, and infinity is refused separately.
bool Positive(float v) { return v > 0 && std::isfinite(v); }
} // namespace

void AspectRatioScaler::Awake() {
    if (!image) image = GetComponent<engine::Image>();
}

bool AspectRatioScaler::CoverSize(float textureAspect, float screenAspect, engine::Vector2 displaySize,
                                  float scaleFactor, engine::Vector2& size) {
    if (!Positive(textureAspect) || !Positive(screenAspect) || !Positive(scaleFactor)) return false;
    // The screen is at least as wide as the picture, so the width is matched and the height
    // overflows. A 2000x1000 display at scale factor 2 with a picture of aspect 1.6 gives 1000 by
    // 625 on a canvas 500 high.
    if (screenAspect >= textureAspect) {
        const float width = displaySize.x / scaleFactor;
        size = {width, width / textureAspect};
    } else {
        const float height = displaySize.y / scaleFactor;
        size = {textureAspect * height, height};
    }
    return true;
}

void AspectRatioScaler::UpdateScale() {
    engine::Image* img = image.Get();
    engine::Canvas* canvas = img ? img->GetComponentInParent<engine::Canvas>() : nullptr;
    engine::RectData* rect = img ? img->transform()->rect() : nullptr;
    engine::UIPictures::Metrics picture;
    if (!canvas || !rect || !engine::UIPictures::Find(img->sprite, picture)) return;
    // The whole texture the sprite comes from, as its own size over its share of the texture.
    const float textureWidth = picture.uv.width > 0 ? picture.size.x / picture.uv.width : 0;
    // A sprite 256 high that fills half its texture's height comes from a texture 512 high.
    const float textureHeight = picture.uv.height > 0 ? picture.size.y / picture.uv.height : 0;
    const float screenAspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    engine::Vector2 size;
    if (textureHeight > 0 && CoverSize(textureWidth / textureHeight, screenAspect, canvas->renderingDisplaySize(),
                                       canvas->scaleFactor(), size))
        rect->sizeDelta = size;
}
