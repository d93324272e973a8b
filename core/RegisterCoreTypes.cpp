/*
 * Enters the core components in the type registry, each under a text name, with the fields it
 * exposes as pairs of a name and a member pointer. RegisterCoreTypes is the entry point; it also
 * calls the start-up group, the debug group and SerializeSystem's own registration. The names are
 * plain strings, separate from the C++ identifiers, so renaming a class or member does not change
 * them.
 */
#include "core/RegisterCoreTypes.h"

#include "core/CLog.h"
#include "core/CanvasFPS.h"
#include "core/DebugInputPage.h"
#include "core/DebugOptionsGUI.h"
#include "core/DebugPoolsPage.h"
#include "core/DebugSystem.h"
#include "core/HUDFPS.h"
#include "core/InputSystems.h"
#include "core/PoolObject.h"
#include "core/PoolObjectTriggerReturn.h"
#include "core/RegisterStartUpTypes.h"
#include "core/SerializeSystem.h"
#include "core/SwipeDetector.h"
#include "core/Touchable.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace {
// Kept local to this file, so these types are registered only by way of RegisterCoreTypes.
void RegisterDebugTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<CLog>("CLog")
        .Field("canvasLogTextName", &CLog::canvasLogTextName)
        .Field("logUIText", &CLog::logUIText);
    TypeRegistry::Register<CanvasFPS>("CanvasFPS").Field("updateInterval", &CanvasFPS::updateInterval);
    TypeRegistry::Register<HUDFPS>("HUDFPS").Field("updateInterval", &HUDFPS::updateInterval);
    TypeRegistry::Register<DebugSystem>("DebugSystem")
        .Field("debugScreen", &DebugSystem::debugScreen)
        .Field("startActive", &DebugSystem::startActive);
    TypeRegistry::Register<DebugOptionsGUI>("DebugOptionsGUI").Field("guiScale", &DebugOptionsGUI::guiScale);
    TypeRegistry::Register<DebugPoolsPage>("DebugPoolsPage").Field("seed", &DebugPoolsPage::seed);
    TypeRegistry::Register<DebugInputPage>("DebugInputPage");
}
} // namespace

void RegisterCoreTypes() {
    using engine::TypeRegistry;
    // No fields to list: the slots, counts and events are static members, not part of an instance.
    TypeRegistry::Register<InputSystems>("InputSystems");
    SerializeSystem::RegisterType();
    RegisterStartUpTypes();
    // The list links and owning pools are left out, as they are filled in by the pools at run
    // time.
    TypeRegistry::Register<PoolObject>("PoolObject");
    RegisterDebugTypes();
    TypeRegistry::Register<PoolObjectTriggerReturn>("PoolObjectTriggerReturn");
    // Only the settings are listed; results such as isSwiping, lastDelta and successCo are worked
    // out by the component itself.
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
