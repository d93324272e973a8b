/*
 * Ties the key names of scene files to members of the camera, mesh and renderer components, one
 * chain of Field calls for each type. Settings declared on Renderer are bound again for each
 * renderer type, the sorting pair through a shared template. The last two calls bind no fields:
 * they hook pictures into labelled loads and hand the UI a function to ask about them.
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
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// T must derive from Renderer, because both member pointers name Renderer's fields.
template <typename T> void SortingFields(TypeBuilder<T>& type) {
    type.Field("sortingLayerName", &Renderer::sortingLayerName).Field("sortingOrder", &Renderer::sortingOrder);
}

} // namespace

// Renderer makes this function a friend, so the private materials_ can be named in its body but
// not in a helper such as SortingFields.
void RegisterRenderTypes() {
    TypeRegistry::Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect);

    auto sprite = TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    // The material key binds the whole slot list, as the mesh renderer's materials key does: one
    // name gives one slot, a list of two gives two, null gives none.
    sprite.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("material", &Renderer::materials_);
    SortingFields(sprite);

    TypeRegistry::Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh_);

    auto mesh = TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    mesh.Field("materials", &Renderer::materials_);
    SortingFields(mesh);

    auto line = TypeRegistry::Register<LineRenderer>("LineRenderer");
    line.Field("positions", &LineRenderer::positions_)
        .Field("loop", &LineRenderer::loop)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("material", &Renderer::materials_);
    SortingFields(line);

    auto particles = TypeRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    particles.Field("material", &Renderer::materials_);
    SortingFields(particles);

    Pictures::RegisterLoaders();
    UIPictures::SetSource(&UIOverlay::PictureMetrics);
}

} // namespace engine
