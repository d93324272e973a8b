/*
 * Captures a base rotation on waking, then computes a world rotation from the camera's transform
 * in each Update. Without a camera the object keeps the rotation it has.
 */
#include "effects/Billboard.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void Billboard::RegisterType() {
    engine::TypeRegistry::Register<Billboard>("Billboard")
        .Field("approximate", &Billboard::approximate)
        .Field("cam", &Billboard::cam)
        .Field("retainBaseRotation", &Billboard::retainBaseRotation)
        .Field("useLocalRotation", &Billboard::useLocalRotation);
}

void Billboard::Awake() { baseRotation = useLocalRotation ? transform()->localRotation() : transform()->rotation(); }

void Billboard::Update() {
    engine::Camera* camera = cam.Get();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform& view = *camera->transform();
    engine::Quaternion facing = view.rotation();
    if (!approximate) {
        const engine::Vector3 d = transform()->position() - view.position();
        // Object and camera practically coincide (closer than 0.00001 units), so there is no
        // direction to look along; the last rotation stays.
        if (d.SqrMagnitude() < 0.0000000001f) return;
        facing = engine::Quaternion::LookRotation(d, view.up());
    }
    // With the base on the right, it applies first, in the object's own frame, and the turn to the
    // camera comes after it.
    if (retainBaseRotation) facing = facing * baseRotation;
    transform()->SetRotation(facing);
}
