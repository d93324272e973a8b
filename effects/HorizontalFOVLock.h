#pragma once
// Sets a perspective camera's vertical field of view once, when it wakes, so that it shows a fixed horizontal
// angle at the screen's shape of that moment. Placed on the camera's own object.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class HorizontalFOVLock : public engine::Component {
public:
    float fixedHorizontalFOV = 60;   // degrees
    engine::Ref<engine::Camera> cam; // kept with the component's data; the lock uses the camera on its object

    static void RegisterType();

protected:
    void Awake() override;
};
