#pragma once
// Fits the game's orthographic camera to each level as it is built. Until the camera exists it keeps the
// bounds it was given.
#include "engine/base/Bounds.h"
#include "engine/scene/Component.h"

class CameraController : public engine::Component {
public:
    static inline CameraController* sInst = nullptr; // set when its object wakes

    float minimumScale = 6;     // smallest orthographic size (half the view height, world units)
    float border = 1;           // added to the level's size on every axis
    float topScreenFrac = 0.15f; // share of the view kept free at the top
    float cameraZOffset = -50;  // the camera's world z
    engine::Bounds currentBounds; // of the last AlignCamera call, as given

    // bounds: the level in world units (centre and half-extents).
    void AlignCamera(const engine::Bounds& bounds);

    static void RegisterType();

protected:
    void Awake() override { sInst = this; }
    void OnDestroy() override {
        if (sInst == this) sInst = nullptr;
    }
};
