#pragma once
// What a renderer is told when it adds its geometry to a camera's view.
#include "engine/base/Vector3.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

class Camera;

struct RenderView {
    const Camera* camera;
    Matrix4x4 localToWorld; // of the renderer's object
    Vector3 cameraPosition;
    // Unit length, world space: where the camera looks, and its right and up (for camera-facing quads).
    Vector3 cameraForward;
    Vector3 cameraRight;
    Vector3 cameraUp;
};

} // namespace engine
