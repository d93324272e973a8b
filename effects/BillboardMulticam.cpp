/*
 * Keeps one shared list of the enabled instances and turns them all when FaceAll is called with a
 * camera. Enabling adds an instance and disabling removes it, so the list holds no disabled one.
 * Each call overwrites the rotation set for the camera before.
 */
#include "effects/BillboardMulticam.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void BillboardMulticam::RegisterType() {
    engine::TypeRegistry::Register<BillboardMulticam>("BillboardMulticam")
        .Field("approximate", &BillboardMulticam::approximate)
        .Field("retainBaseRotation", &BillboardMulticam::retainBaseRotation);
}

namespace {
std::vector<BillboardMulticam*>& Live() {
    static std::vector<BillboardMulticam*> live;
    return live;
}
} // namespace

void BillboardMulticam::OnEnable() { Live().push_back(this); }
void BillboardMulticam::OnDisable() { std::erase(Live(), this); }

void BillboardMulticam::FaceAll(const engine::Camera& camera) {
    // Nothing called from this loop may enable or disable an instance: that would change the list
    // while it is being walked.
    for (BillboardMulticam* b : Live()) b->FaceCamera(camera);
}

void BillboardMulticam::FaceCamera(const engine::Camera& camera) {
    const engine::Transform& view = *camera.transform();
    // This path returns early, so retainBaseRotation counts only when looking from the camera's
    // position.
    if (approximate) {
        transform()->SetRotation(view.rotation());
        return;
    }
    const engine::Vector3 d = transform()->position() - view.position();
    if (d.SqrMagnitude() < 0.0000000001f) return;
    engine::Quaternion r = engine::Quaternion::LookRotation(d, engine::Vector3::Up());
    if (retainBaseRotation) r = baseRotation * r;
    transform()->SetRotation(r);
}
