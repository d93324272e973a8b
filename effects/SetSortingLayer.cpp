/*
 * Copies the layer name once, at the start; later changes to sortLayer have no effect.
 */
#include "effects/SetSortingLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void SetSortingLayer::Start() {
    if (engine::Renderer* r = GetComponent<engine::Renderer>()) r->sortingLayerName = sortLayer;
}
