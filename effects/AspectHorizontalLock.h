#pragma once
// Keeps a perspective camera's horizontal field of view fixed as the screen's shape changes, by setting its
// vertical one every frame. Placed on the camera's own object.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class AspectHorizontalLock : public engine::Component {
public:
    float fieldOfView = 0;           // the camera's vertical field of view when this woke, degrees
    engine::Ref<engine::Camera> cam; // the camera on this object, found when it wakes
    float baseAspect = 0;            // kept with the component's data; nothing reads it
    float horiFOV = 60;              // the horizontal field of view to keep, degrees

    // The vertical field of view (degrees) that shows horizontalFov degrees across at aspect (width / height).
    static float VerticalFov(float horizontalFov, float aspect);

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
};
