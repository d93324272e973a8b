/*
 * Projects a world point into the camera's viewport, then scales it by the canvas size and moves
 * the origin to the centre.
 */
#include "ui/CanvasExtensions.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

engine::Vector2 CanvasExtensions::WorldToCanvas(const engine::Canvas* canvas, engine::Vector3 world_position,
                                                const engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    if (!canvas || !camera) return {};
    const engine::Vector3 v = camera->WorldToViewportPoint(world_position);
    const engine::Vector2 s = engine::UIRect::Size(*canvas->transform());
    // On a canvas 800 wide, viewport x 0.75 gives 600 - 400 = 200.
    return {v.x * s.x - s.x * 0.5f, v.y * s.y - s.y * 0.5f};
}
