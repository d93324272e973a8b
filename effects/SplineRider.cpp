#include "effects/SplineRider.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

void SplineRider::RegisterType() {
    engine::TypeRegistry::Register<SplineRider>("SplineRider")
        .Field("path", &SplineRider::path)
        .Field("speed", &SplineRider::speed)
        .Field("distance", &SplineRider::distance);
}

void SplineRider::Update() {
    if (path.points.size() < 2 || speed == 0) return;
    // An open path ends where it ends: the rider stops there, and so do its frames.
    if (!path.looping && distance >= path.totalLength) return;
    distance += speed * engine::Time::DeltaTime();
    Place();
    engine::FrameActivity::KeepAwake();
}

void SplineRider::Place() {
    if (path.points.empty()) return;
    // The facing is left alone: a flat picture turned to look along the path would stand edge-on.
    engine::Quaternion facing;
    transform()->SetPosition(path.GetTravelPoint(distance, facing));
}
