#pragma once
// Turns its object to face one camera every frame: by copying the camera's rotation (approximate) or
// by looking from the camera to the object, optionally combined with the rotation it started with.
#include "engine/base/Quaternion.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class Billboard : public engine::Component {
public:
    bool approximate = true;
    engine::Ref<engine::Camera> cam; // the main camera when none is set
    bool retainBaseRotation = false;
    bool useLocalRotation = false;
    engine::Quaternion baseRotation;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
};
