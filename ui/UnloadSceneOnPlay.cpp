/*
 * Only registers the component's type name, with no fields or methods.
 */
#include "ui/UnloadSceneOnPlay.h"

#include "engine/scene/TypeRegistry.h"

void UnloadSceneOnPlay::RegisterType() { engine::TypeRegistry::Register<UnloadSceneOnPlay>("UnloadSceneOnPlay"); }
