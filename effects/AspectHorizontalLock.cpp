/*
 * Converts the wanted horizontal angle into a vertical one from the camera's current aspect, at
 * wake and on every update.
 */
#include "effects/AspectHorizontalLock.h"

#include <cmath>
#include <string>

#include "core/Global.h"
#include "engine/base/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"

void AspectHorizontalLock::RegisterType() {
    engine::TypeRegistry::Register<AspectHorizontalLock>("AspectHorizontalLock")
        .Field("baseAspect", &AspectHorizontalLock::baseAspect)
        .Field("horiFOV", &AspectHorizontalLock::horiFOV);
}

float AspectHorizontalLock::VerticalFov(float horizontalFov, float aspect) {
    // Half angles are used because the tangent of half the view scales with width over height: 60
    // degrees across gives 60 at aspect 1 and about 32.2 at aspect 2.
    return 2.0f * std::atan(std::tan(horizontalFov * 0.5f * engine::Mathf::Deg2Rad) / aspect) * engine::Mathf::Rad2Deg;
}

void AspectHorizontalLock::Awake() {
    engine::Camera* c = GetComponent<engine::Camera>();
    cam = c;
    if (!c) {
        Global::DebugLogWarning("AspectHorizontalLock on " + gameObject()->name() + " needs a camera on its object");
        return;
    }
    // Must be read before Apply, which overwrites the camera's own value.
    fieldOfView = c->fieldOfView;
    Global::DebugLog("cam.aspect: " + std::to_string(c->aspect()));
    Global::DebugLog("FOV: " + std::to_string(fieldOfView));
    Apply();
    Global::DebugLog("FOV: " + std::to_string(c->fieldOfView));
}

void AspectHorizontalLock::Update() { Apply(); }

void AspectHorizontalLock::Apply() {
    if (engine::Camera* c = cam.Get()) c->fieldOfView = VerticalFov(horiFOV, c->aspect());
}
