/*
 * Gathers the effects' registrations behind one call. The first group of types each register
 * themselves through their own RegisterType; the remaining helpers are registered by two functions
 * that list their types and fields in one place.
 */
#include "effects/RegisterEffectsTypes.h"

#include "effects/AnimationSpeedAdjuster.h"
#include "effects/AspectHorizontalLock.h"
#include "effects/BarViewer.h"
#include "effects/BurnController.h"
#include "effects/CameraController.h"
#include "effects/HorizontalFOVLock.h"
#include "effects/RegisterMotionTypes.h"
#include "effects/RegisterRenderingHelperTypes.h"
#include "effects/SpriteToCameraBackground.h"
#include "effects/VFXController.h"
#include "effects/VFXManager.h"

// A new effect type must be reached from here, through its own RegisterType or one of the two
// lists, or this call will not make it known by name.
void RegisterEffectsTypes() {
    CameraController::RegisterType();
    AspectHorizontalLock::RegisterType();
    HorizontalFOVLock::RegisterType();
    SpriteToCameraBackground::RegisterType();
    VFXManager::RegisterType();
    VFXController::RegisterType();
    BurnController::RegisterType();
    BarViewer::RegisterType();
    AnimationSpeedAdjuster::RegisterType();
    // The shipped templates may place any helper: the explosive tiles carry AnimationHelpers.
    RegisterMotionTypes();
    RegisterRenderingHelperTypes();
}
