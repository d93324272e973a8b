/*
 * Compares the camera's view with the sprite's own size and sets one scale for both axes, so the
 * picture keeps its proportions. A missing reference or sprite leaves the scale as it is.
 */
#include "effects/SpriteToCameraBackground.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"

void SpriteToCameraBackground::RegisterType() {
    engine::TypeRegistry::Register<SpriteToCameraBackground>("SpriteToCameraBackground")
        .Field("spriteRenderer", &SpriteToCameraBackground::spriteRenderer)
        .Field("mainCamera", &SpriteToCameraBackground::mainCamera);
}

void SpriteToCameraBackground::AdjustSpriteScale() {
    engine::SpriteRenderer* sr = spriteRenderer.Get();
    engine::Camera* cam = mainCamera.Get();
    if (!sr || !cam || !sr->sprite) return;
    // orthographicSize is half the view's height.
    const float viewHeight = 2 * cam->orthographicSize;
    const float viewWidth = viewHeight * cam->aspect();
    const engine::Vector3 spriteSize = sr->sprite->bounds().Size();
    // A sprite without area cannot cover anything; leave it as it is rather than scale it to infinity.
    if (!(spriteSize.x > 0 && spriteSize.y > 0) || !(viewHeight > 0)) return;
    // The larger of the two ratios wins. A view of 16 by 10 over a 4 by 4 sprite gives 16 / 4 = 4,
    // so the sprite becomes 16 by 16.
    const float scale =
        viewWidth / viewHeight > spriteSize.x / spriteSize.y ? viewWidth / spriteSize.x : viewHeight / spriteSize.y;
    sr->transform()->SetLocalScale({scale, scale, 1});
}
