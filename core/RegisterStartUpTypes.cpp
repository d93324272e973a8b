/*
 * Registers the components that act as scenes start, and is itself called from RegisterCoreTypes.
 */
#include "core/RegisterStartUpTypes.h"

#include "core/ChainSceneLoader.h"
#include "core/DisableTrapper.h"
#include "core/Initialiser.h"
#include "core/InitialiserManager.h"
#include "core/PlatformSwitch.h"
#include "core/RootSystemLoader.h"
#include "core/TemplateInstantiator.h"

void RegisterStartUpTypes() {
    RootSystemLoader::RegisterType();
    ChainSceneLoader::RegisterType();
    Initialiser::RegisterType();
    InitialiserManager::RegisterType();
    TemplateInstantiator::RegisterType();
    // One call covers all seven platform switches, which have no RegisterType of their own.
    RegisterPlatformSwitchTypes();
    DisableTrapper::RegisterType();
}
