#pragma once
// Fits the game's orthographic camera to each level as it is built: the whole board with a border is visible
// on any screen shape, a band at the top stays free for the goal panel, and small boards are not blown up past
// a minimum view. The level calls AlignCamera as it builds; the fit runs again whenever the screen changes size
// (a window resized, a phone turned), so the board never spills past the sides.
#include "engine/base/Bounds.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"
#include "puzzle/BoardListener.h"

namespace engine {
class Camera;
}

class TileLevel;

class CameraController : public engine::SingleInstance<CameraController> {
public:
    // sInst (SingleInstance): set when its object wakes; the newest one wins

    engine::Ref<engine::Camera> mainCamera; // the orthographic camera that shows the board
    float minimumScale = 6;                 // smallest orthographic size (half the view height, world units)
    float border = 1;                       // added to the level's size on every axis (half of it on each side)
    float topScreenFrac = 0.15f;            // share of the view kept free at the top
    float cameraZOffset = -50;              // the camera's world z
    engine::Bounds currentBounds;           // of the last AlignCamera call, as given
    engine::Ref<TileLevel> board;           // whose builds it fits (none: it fits only what it is given)

    // bounds: the level in world units (centre and half-extents), built around the world origin; only the
    // half-extents count, the camera is always centred on x = 0.
    void AlignCamera(const engine::Bounds& bounds);

    // The orthographic size that shows the bounds on a screen of that many pixels.
    float FitSize(const engine::Bounds& bounds, int screenWidth, int screenHeight) const;
    // Fits itself to every level this board builds from now on, and to no other board's.
    void ListenTo(TileLevel* level);

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroyInstance() override;
    void LateUpdate() override;

private:
    bool reportedNoCamera_ = false;
    bool fitted_ = false;                    // a level was fitted since the object woke
    int fittedWidth_ = 0, fittedHeight_ = 0; // the screen, in pixels, of the last fit
    BoardListener boardListener;
};
