/*
 * Looks the hinge up afresh each frame and copies its two angles; with no hinge on the object the
 * last values stay.
 */
#include "effects/Hinge2DView.h"

#include "engine/physics2d/HingeJoint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void Hinge2DView::RegisterType() { engine::TypeRegistry::Register<Hinge2DView>("Hinge2DView"); }

void Hinge2DView::Update() {
    if (const engine::HingeJoint2D* hinge = GetComponent<engine::HingeJoint2D>()) {
        jointAngle = hinge->jointAngle();
        referenceAngle = hinge->referenceAngle();
    }
}
