#pragma once
// Conversions between the world and a canvas.
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

class CanvasExtensions {
public:
    CanvasExtensions() = delete;
    // Where a world position shows on the canvas, relative to its centre, in canvas units, through camera
    // (the main camera when none). Zero without a canvas or any camera.
    static engine::Vector2 WorldToCanvas(const engine::Canvas* canvas, engine::Vector3 world_position,
                                         const engine::Camera* camera = nullptr);
};
