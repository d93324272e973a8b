#include "core/RegisterCoreTypes.h"

#include "core/InputSystems.h"
#include "core/PoolObject.h"
#include "core/PoolObjectTriggerReturn.h"
#include "core/RegisterStartUpTypes.h"
#include "core/SerializeSystem.h"
#include "core/SwipeDetector.h"
#include "core/Touchable.h"
#include "engine/scene/TypeRegistry.h"

void RegisterCoreTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<InputSystems>("InputSystems");
    SerializeSystem::RegisterType();
    RegisterStartUpTypes();
    TypeRegistry::Register<PoolObject>("PoolObject");
    TypeRegistry::Register<PoolObjectTriggerReturn>("PoolObjectTriggerReturn");
    TypeRegistry::Register<SwipeDetector>("SwipeDetector")
        .Field("desiredSwipeDirection", &SwipeDetector::desiredSwipeDirection)
        .Field("swipeAngleTolerance", &SwipeDetector::swipeAngleTolerance)
        .Field("scaleSwipeToDirection", &SwipeDetector::scaleSwipeToDirection)
        .Field("minDragStepPercentage", &SwipeDetector::minDragStepPercentage)
        .Field("dpiFixedScale", &SwipeDetector::dpiFixedScale)
        .Field("scaleToDPI", &SwipeDetector::scaleToDPI);
    TypeRegistry::Register<Touchable>("Touchable")
        .Field("color", &Touchable::color)
        .Field("raycastTarget", &Touchable::raycastTarget);
}
