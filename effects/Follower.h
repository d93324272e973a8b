#pragma once
// Follows another object: per-axis position and rotation following with a kept starting offset,
// smoothing with a speed cap, a blend in from where it stands, a stand-off distance and a spiral
// approach. A snapping follower (lerp 1) moves after the frame's other steps; a smoothing one moves in
// the fixed step. With a 3D body on its object it moves through the body.
#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

class Follower : public engine::Component {
public:
    engine::Ref<engine::GameObject> parent;
    bool useStartingOffset = true;
    bool followX = false, followY = false, followZ = false;
    engine::Vector3 followScale{1, 1, 1};
    float lerp = 1.0f;
    float maxLerpSpeed = 0.0f;
    float maxLerpSpeedSqrFDT = 0.0f;
    float distanceOffset = 0.0f;
    bool followXRotation = false, followYRotation = false, followZRotation = false;
    float spiralOffset = 0.0f;
    float spiralAngularRate = 0.0f;
    float spiralRadiusRate = -1.0f;
    engine::Vector3 localOffset;
    engine::Vector3 rotationOffset;
    engine::Vector3 baseRotation;
    float currSpiralOffset = 0.0f;
    float currSpiralAngle = 0.0f;
    float blendDuration = 0.0f;
    float blendTime = 0.0f;

    void SetBlend(float blendingTime);
    void SetSpiral(float offset, float spiralRate);

    static void RegisterType();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Step(float dt);
    void Follow();

    engine::Ref<engine::Rigidbody> rb_;
};
