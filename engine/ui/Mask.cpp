/*
 * Registers the clipping component and its one switch by name.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void Mask::RegisterType() { TypeRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic); }

} // namespace engine
