#pragma once
// Faces whichever camera is drawing it: before each camera renders, every enabled one turns to that
// camera (by copying its rotation, or by looking from it), as MulticamManager reports it.
#include <vector>

#include "engine/base/Quaternion.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class BillboardMulticam : public engine::Component {
public:
    bool approximate = true;
    bool retainBaseRotation = false;
    engine::Quaternion baseRotation;

    void FaceCamera(const engine::Camera& camera);
    static void FaceAll(const engine::Camera& camera);

    static void RegisterType();

protected:
    void Awake() override { baseRotation = transform()->rotation(); }
    void OnEnable() override;
    void OnDisable() override;
};
