/*
 * Copies the camera's picture to the destination, either plainly or through the material, and
 * decides which on every call.
 */
#include "effects/ScreenPostProcessing.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/TypeRegistry.h"

void ScreenPostProcessing::RegisterType() {
    engine::TypeRegistry::Register<ScreenPostProcessing>("ScreenPostProcessing")
        .Field("intensity", &ScreenPostProcessing::intensity)
        .Field("material", &ScreenPostProcessing::material);
}

void ScreenPostProcessing::OnRenderImage(engine::Graphics& graphics, engine::RenderTexture& source,
                                         engine::RenderTexture* destination) {
    // No material to blend through: the picture passes unchanged rather than being lost.
    if (intensity == 0 || !material) {
        graphics.Blit(&source, destination, nullptr);
        return;
    }
    // Set before the blit that reads it. The material is shared, so its other holders see the
    // value too, and it stays after this call.
    material->SetFloat("_bwBlend", intensity);
    graphics.Blit(&source, destination, material.get());
}
