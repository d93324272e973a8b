/*
 * Turns a level's bounds into an orthographic size and a camera position. A levelBuilt event from
 * the board leads to AlignCamera, which remembers the bounds and screen size, asks FitSize for the
 * size and moves the camera. LateUpdate repeats the fit from the remembered bounds when the
 * screen's pixel size differs.
 */
#include "effects/CameraController.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"
#include "puzzle/TileLevel.h"

void CameraController::RegisterType() {
    engine::TypeRegistry::Register<CameraController>("CameraController")
        .Field("mainCamera", &CameraController::mainCamera)
        .Field("board", &CameraController::board)
        .Field("minimumScale", &CameraController::minimumScale)
        .Field("border", &CameraController::border)
        .Field("topScreenFrac", &CameraController::topScreenFrac)
        .Field("cameraZOffset", &CameraController::cameraZOffset);
}

void CameraController::Awake() {
    sInst = this;
    ListenTo(board.Get());
}

void CameraController::ListenTo(TileLevel* level) {
    board = level;
    boardListener.ListenTo(level);
    boardListener.On(&BoardEvents::levelBuilt, [this](const engine::Bounds& bounds) {
        // An older instance may still be listening; only the current one moves the camera.
        if (sInst == this) AlignCamera(bounds);
    });
}

// The callback holds a bare pointer to this object, so listening must end before the object is
// gone.
void CameraController::OnDestroyInstance() { boardListener.Stop(); }

void CameraController::LateUpdate() {
    if (fitted_ && (engine::Screen::Width() != fittedWidth_ || engine::Screen::Height() != fittedHeight_))
        AlignCamera(currentBounds);
}

// With extents 4 by 5, border 1 and topScreenFrac 0.15, the padded half-height is 5.5 and the size
// 5.5 × 1.3 = 7.15. On 1080 × 1920 the width decides: 4.5 × 1920 / 1080 = 8.
float CameraController::FitSize(const engine::Bounds& bounds, int screenWidth, int screenHeight) const {
    const float grownX = bounds.extents.x + border * 0.5f;
    const float grownY = bounds.extents.y + border * 0.5f;
    const float h = static_cast<float>(screenHeight), w = static_cast<float>(std::max(screenWidth, 1));
    float halfHeight = grownY * (1 + 2 * topScreenFrac);
    // A screen narrower than the padded board: let the board's width fill the screen's width instead.
    if (grownX > 0 && halfHeight / grownX < h / w) halfHeight = grownX * h / w;
    return std::max(halfHeight, minimumScale);
}

void CameraController::AlignCamera(const engine::Bounds& bounds) {
    currentBounds = bounds;
    // Recorded even when no camera is found, so LateUpdate tries again only after a change of
    // screen size, not every frame.
    fitted_ = true;
    fittedWidth_ = engine::Screen::Width();
    fittedHeight_ = engine::Screen::Height();
    engine::Camera* cam = mainCamera.Get();
    if (!cam) {
        // A headless board has no camera at all; a scene that has one but did not wire it hears so once.
        if (!reportedNoCamera_ && engine::Camera::main())
            Global::DebugLogWarning("CameraController: mainCamera is not set; the camera is not fitted to the level");
        // Stays false while no main camera exists, so the warning can still come once one appears.
        reportedNoCamera_ = reportedNoCamera_ || engine::Camera::main();
        return;
    }
    const float size = FitSize(bounds, engine::Screen::Width(), engine::Screen::Height());
    cam->orthographicSize = size;
    // Raising the camera lowers the board in the view: size 8 with 0.15 puts it at y = 1.2.
    cam->transform()->SetPosition({0, size * topScreenFrac, cameraZOffset});
}
