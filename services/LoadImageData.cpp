/*
 * Enters the marker component in the type registry as "LoadImageData".
 */
#include "services/LoadImageData.h"

#include "engine/scene/TypeRegistry.h"

void LoadImageData::RegisterType() { engine::TypeRegistry::Register<LoadImageData>("LoadImageData"); }
