/*
 * Registers the name alone; localRotations is not a registered field.
 */
#include "effects/TransformView.h"

#include "engine/scene/TypeRegistry.h"

void TransformView::RegisterType() { engine::TypeRegistry::Register<TransformView>("TransformView"); }
