/*
 * Turns the object a little each frame by the clock that unscaledTime picks, and asks for further
 * frames only while the rotation is not zero.
 */
#include "effects/Rotator.h"

#include <algorithm>

#include "engine/base/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void Rotator::RegisterType() {
    engine::TypeRegistry::Register<Rotator>("Rotator")
        .Field("rotation", &Rotator::rotation)
        .Field("unscaledTime", &Rotator::unscaledTime);
}

void Rotator::Update() {
    const float frame = unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // At 90 degrees a second, a frame of 0.1 s turns 3 degrees, not 9.
    const float dt = std::min(frame, 1.0f / 30.0f);
    engine::Transform& t = *transform();
    t.SetLocalRotation(t.localRotation() * engine::Quaternion::Euler(rotation * dt));
    if (rotation != engine::Vector3()) engine::FrameActivity::KeepAwake();
}
