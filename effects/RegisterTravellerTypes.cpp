/*
 * Hands the three value travellers to the type registry, each as a chain that pairs a quoted name
 * with a pointer to a member. The quoted names are separate from the C++ ones, so renaming a
 * member in code leaves its registered name as it was.
 */
#include "effects/RegisterTravellerTypes.h"

#include "effects/ValueTraveller.h"
#include "effects/ValueTraveller3D.h"
#include "effects/ValueTraveller3DOld.h"
#include "engine/scene/TypeRegistry.h"

void RegisterTravellerTypes() {
    using engine::TypeRegistry;
    using VT = ValueTraveller;
    // SetTargetValue is registered beside the plain targetValue field; the two 3D travellers
    // register the field alone.
    TypeRegistry::Register<ValueTraveller>("ValueTraveller")
        .Field("iterations", &VT::iterations)
        .Field("targetValue", &VT::targetValue)
        .Field("acceleration", &VT::acceleration)
        .Field("deceleration", &VT::deceleration)
        .Field("maxVelocity", &VT::maxVelocity)
        .Field("lerpVersion", &VT::lerpVersion)
        .Field("lerpRate", &VT::lerpRate)
        .Field("useUnscaledTime", &VT::useUnscaledTime)
        .Field("value", &VT::value)
        .Method("SetTargetValue", &VT::SetTargetValue)
        .Method("SetAllAccelerations", &VT::SetAllAccelerations);
    using VT3 = ValueTraveller3D;
    // Of the scalar traveller's registered fields just targetValue and value return here, so
    // settings written for one type do not fit the other.
    TypeRegistry::Register<ValueTraveller3D>("ValueTraveller3D")
        .Field("setTransform", &VT3::setTransform)
        .Field("targetValue", &VT3::targetValue)
        .Field("velocityLerpMin", &VT3::velocityLerpMin)
        .Field("velocityLerpMax", &VT3::velocityLerpMax)
        .Field("stoppedThreshold", &VT3::stoppedThreshold)
        .Field("value", &VT3::value)
        .Field("limitVelocity", &VT3::limitVelocity)
        .Method("ScaleSpeed", &VT3::ScaleSpeed);
    using Old = ValueTraveller3DOld;
    // Has setTransform, targetValue and value in common with ValueTraveller3D; the other fields
    // differ, so changing the type name alone does not carry an object's settings over.
    TypeRegistry::Register<ValueTraveller3DOld>("ValueTraveller3DOld")
        .Field("setTransform", &Old::setTransform)
        .Field("iterations", &Old::iterations)
        .Field("targetValue", &Old::targetValue)
        .Field("acceleration", &Old::acceleration)
        .Field("deceleration", &Old::deceleration)
        .Field("maxVelocity", &Old::maxVelocity)
        .Field("velocityLerp", &Old::velocityLerp)
        .Field("value", &Old::value)
        .Method("SetAllAccelerations", &Old::SetAllAccelerations);
}
