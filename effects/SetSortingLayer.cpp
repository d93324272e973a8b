/*
 * Hands the layer name to the renderer once, in Start; a later change to sortLayer is not passed
 * on.
 */
#include "effects/SetSortingLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void SetSortingLayer::RegisterType() {
    engine::TypeRegistry::Register<SetSortingLayer>("SetSortingLayer").Field("sortLayer", &SetSortingLayer::sortLayer);
}

void SetSortingLayer::Start() {
    if (engine::Renderer* r = GetComponent<engine::Renderer>()) r->sortingLayerName = sortLayer;
}
