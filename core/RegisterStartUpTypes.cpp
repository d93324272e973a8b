/*
 * Gathers the start-up components into one registration call. The loaders, initialisers and the
 * instantiator each register through their own RegisterType, while the platform switches and
 * DisableTrapper are registered directly here.
 */
#include "core/RegisterStartUpTypes.h"

#include "core/ChainSceneLoader.h"
#include "core/DisableTrapper.h"
#include "core/Initialiser.h"
#include "core/InitialiserManager.h"
#include "core/PlatformSwitch.h"
#include "core/RootSystemLoader.h"
#include "core/TemplateInstantiator.h"
#include "engine/scene/TypeRegistry.h"

void RegisterStartUpTypes() {
    using engine::TypeRegistry;
    RootSystemLoader::RegisterType();
    ChainSceneLoader::RegisterType();
    Initialiser::RegisterType();
    InitialiserManager::RegisterType();
    TemplateInstantiator::RegisterType();
    // Each alias is PlatformSwitch with a different condition, hence a separate type that needs
    // its own entry. The condition is a template argument, so there is no field to list.
    TypeRegistry::Register<DisableOnAndroid>("DisableOnAndroid");
    TypeRegistry::Register<DisableOnDevice>("DisableOnDevice");
    TypeRegistry::Register<DisableOnRun>("DisableOnRun");
    TypeRegistry::Register<DisableOnNoVibration>("DisableOnNoVibration");
    TypeRegistry::Register<DisableOniOS>("DisableOniOS");
    TypeRegistry::Register<DisableOnMaster>("DisableOnMaster");
    TypeRegistry::Register<DisableOnCleanUI>("DisableOnCleanUI");
    TypeRegistry::Register<DisableTrapper>("DisableTrapper").Field("pauseOnAction", &DisableTrapper::pauseOnAction);
}
