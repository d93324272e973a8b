/*
 * Runs the static RegisterType of one component after another, so that a single call brings the
 * group into the type registry. The calls pass nothing to one another and return nothing here.
 * What gets registered under which name is decided inside each component's own RegisterType, as in
 * RingModifier and Rotator.
 */
#include "effects/RegisterMotionTypes.h"

#include "effects/Billboard.h"
#include "effects/CenterOfMass.h"
#include "effects/ClampVelocity.h"
#include "effects/Follower.h"
#include "effects/GetBounds.h"
#include "effects/Hinge2DSpring.h"
#include "effects/Hinge2DView.h"
#include "effects/LineRendererSet.h"
#include "effects/MeshFromPolygonCollider2D.h"
#include "effects/NeverSleep.h"
#include "effects/Oscillate.h"
#include "effects/PositionTracker.h"
#include "effects/RingModifier.h"
#include "effects/Rotator.h"
#include "effects/SplineRider.h"
#include "effects/TorqueKick.h"
#include "effects/TransformView.h"
#include "effects/TriggerLamp.h"
#include "effects/TriggerState.h"

// Adding a component to this group takes two edits: its header among the includes above, and its
// call in this list.
void RegisterMotionTypes() {
    Billboard::RegisterType();
    Follower::RegisterType();
    SplineRider::RegisterType();
    TorqueKick::RegisterType();
    TriggerLamp::RegisterType();
    Rotator::RegisterType();
    Oscillate::RegisterType();
    CenterOfMass::RegisterType();
    ClampVelocity::RegisterType();
    NeverSleep::RegisterType();
    TriggerState::RegisterType();
    Hinge2DSpring::RegisterType();
    Hinge2DView::RegisterType();
    GetBounds::RegisterType();
    PositionTracker::RegisterType();
    TransformView::RegisterType();
    LineRendererSet::RegisterType();
    MeshFromPolygonCollider2D::RegisterType();
    RingModifier::RegisterType();
}
