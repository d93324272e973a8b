/*
 * On waking, passes the fixed horizontal angle and the camera's current aspect to
 * AspectHorizontalLock and stores the vertical angle it returns. A later change of aspect is not
 * followed; without a camera it only warns.
 */
#include "effects/HorizontalFOVLock.h"

#include "core/Global.h"
#include "effects/AspectHorizontalLock.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"

void HorizontalFOVLock::RegisterType() {
    engine::TypeRegistry::Register<HorizontalFOVLock>("HorizontalFOVLock")
        .Field("fixedHorizontalFOV", &HorizontalFOVLock::fixedHorizontalFOV);
}

void HorizontalFOVLock::Awake() {
    engine::Camera* c = GetComponent<engine::Camera>();
    if (!c) {
        Global::DebugLogWarning("HorizontalFOVLock on " + gameObject()->name() + " needs a camera on its object");
        return;
    }
    c->fieldOfView = AspectHorizontalLock::VerticalFov(fixedHorizontalFOV, c->aspect());
}
