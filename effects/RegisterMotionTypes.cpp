/*
 * Lists the motion, physics and geometry helpers under the names that data uses for them. Each
 * entry ties a type name to its class, then field names to members that can be set from data, and
 * in a few cases method names to functions that can be called by name. State that a component
 * works out for itself while running is left out. The function only fills the registry; it creates
 * no component.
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
#include "effects/TransformView.h"
#include "effects/TriggerState.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"

using engine::TypeRegistry;

void RegisterMotionTypes() {
    // The quoted names are the link to stored data and the member pointers the link to the code,
    // so a member can be renamed freely as long as its string stays the same.
    TypeRegistry::Register<Billboard>("Billboard")
        .Field("approximate", &Billboard::approximate)
        .Field("cam", &Billboard::cam)
        .Field("retainBaseRotation", &Billboard::retainBaseRotation)
        .Field("useLocalRotation", &Billboard::useLocalRotation);
    // SetBlend is registered as a method beside the fields, so it too can be reached by name.
    TypeRegistry::Register<Follower>("Follower")
        .Field("parent", &Follower::parent)
        .Field("useStartingOffset", &Follower::useStartingOffset)
        .Field("followX", &Follower::followX)
        .Field("followY", &Follower::followY)
        .Field("followZ", &Follower::followZ)
        .Field("followScale", &Follower::followScale)
        .Field("lerp", &Follower::lerp)
        .Field("maxLerpSpeed", &Follower::maxLerpSpeed)
        .Field("distanceOffset", &Follower::distanceOffset)
        .Field("followXRotation", &Follower::followXRotation)
        .Field("followYRotation", &Follower::followYRotation)
        .Field("followZRotation", &Follower::followZRotation)
        .Field("spiralAngularRate", &Follower::spiralAngularRate)
        .Field("spiralRadiusRate", &Follower::spiralRadiusRate)
        .Field("currSpiralOffset", &Follower::currSpiralOffset)
        .Method("SetBlend", &Follower::SetBlend);
    TypeRegistry::Register<Rotator>("Rotator")
        .Field("rotation", &Rotator::rotation)
        .Field("unscaledTime", &Rotator::unscaledTime);
    // All four are read once, in Start, to build the tween, so a value set later does not change a
    // swing already running. A duration of 0 or less leaves the object still, with a warning.
    TypeRegistry::Register<Oscillate>("Oscillate")
        .Field("moveTween", &Oscillate::moveTween)
        .Field("direction", &Oscillate::direction)
        .Field("duration", &Oscillate::duration)
        .Field("timeOffsetScale", &Oscillate::timeOffsetScale);
    TypeRegistry::Register<CenterOfMass>("CenterOfMass").Field("centerOfGravity", &CenterOfMass::centerOfGravity);
    TypeRegistry::Register<ClampVelocity>("ClampVelocity").Field("maxVelocity", &ClampVelocity::maxVelocity);
    // There is nothing to set: the component finds its body on its own object.
    TypeRegistry::Register<NeverSleep>("NeverSleep");
    TypeRegistry::Register<TriggerState>("TriggerState").Field("objTag", &TriggerState::objTag);
    TypeRegistry::Register<Hinge2DSpring>("Hinge2DSpring")
        .Field("force", &Hinge2DSpring::force)
        .Field("maxForce", &Hinge2DSpring::maxForce)
        .Field("minAngle", &Hinge2DSpring::minAngle)
        .Field("restAngle", &Hinge2DSpring::restAngle);
    // Its two angles are results, written anew every frame, so they are not offered as fields to
    // load.
    TypeRegistry::Register<Hinge2DView>("Hinge2DView");
    TypeRegistry::Register<GetBounds>("GetBounds");
    // lastPos and lastSet are left out, as tracking fills them in. Of the fields listed,
    // drawInFixedUpdate is the one that decides when the position is recorded.
    TypeRegistry::Register<PositionTracker>("PositionTracker")
        .Field("showDuration", &PositionTracker::showDuration)
        .Field("colour", &PositionTracker::colour)
        .Field("velocityColour", &PositionTracker::velocityColour)
        .Field("drawInFixedUpdate", &PositionTracker::drawInFixedUpdate);
    TypeRegistry::Register<TransformView>("TransformView");
    // The line and its positions are left out because Start overwrites both. Set points and looped
    // before Start, since the buffer is sized from them there; UpdatePoints can then be called by
    // name to refresh the line at once.
    TypeRegistry::Register<LineRendererSet>("LineRendererSet")
        .Field("points", &LineRendererSet::points)
        .Field("looped", &LineRendererSet::looped)
        .Method("UpdatePoints", &LineRendererSet::UpdatePoints);
    // The four component references are not registered, so an object built from data relies on the
    // lookup in CreateMesh and CreateLine and needs those components beside it. Init is callable
    // by name, to rebuild after the interior, outline or collider has changed; each filled rebuild
    // makes a new mesh.
    TypeRegistry::Register<MeshFromPolygonCollider2D>("MeshFromPolygonCollider2D")
        .Field("interior", &MeshFromPolygonCollider2D::interior)
        .Field("outline", &MeshFromPolygonCollider2D::outline)
        .Field("drawLineOverInterior", &MeshFromPolygonCollider2D::drawLineOverInterior)
        .Field("isWorldSpaceUV", &MeshFromPolygonCollider2D::isWorldSpaceUV)
        .Field("sortLayer", &MeshFromPolygonCollider2D::sortLayer)
        .Method("Init", &MeshFromPolygonCollider2D::Init);
    TypeRegistry::Register<RingModifier>("RingModifier")
        .Field("innerRadius", &RingModifier::innerRadius)
        .Field("outerRadius", &RingModifier::outerRadius);
}
