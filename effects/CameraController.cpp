#include "effects/CameraController.h"

#include <string>

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"

void CameraController::RegisterType() {
    engine::TypeRegistry::Register<CameraController>("CameraController")
        .Field("minimumScale", &CameraController::minimumScale)
        .Field("border", &CameraController::border)
        .Field("topScreenFrac", &CameraController::topScreenFrac)
        .Field("cameraZOffset", &CameraController::cameraZOffset);
}

void CameraController::AlignCamera(const engine::Bounds& bounds) {
    currentBounds = bounds;
    // The fit itself needs the render module's camera.
    Global::DebugLog("AlignCamera: no camera to fit yet; level half-extents (" + std::to_string(bounds.extents.x) + ", " +
                     std::to_string(bounds.extents.y) + ")");
}
