/*
 * Connects the render module to the rest of the engine: one call registers its component types,
 * then its picture loaders and the UI's picture source.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIOverlay.h"

namespace engine {

void RegisterRenderTypes() {
    Camera::RegisterType();
    SpriteRenderer::RegisterType();
    MeshFilter::RegisterType();
    MeshRenderer::RegisterType();
    LineRenderer::RegisterType();
    ParticleSystemRenderer::RegisterType();

    Pictures::RegisterLoaders();
    // Hands over a function's address, so no picture is looked up here.
    UIPictures::SetSource(&UIOverlay::PictureMetrics);
}

} // namespace engine
