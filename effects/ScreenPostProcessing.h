#pragma once
// A full-screen blend on its camera's finished picture: at intensity 0 the picture passes unchanged,
// otherwise it is drawn through the material with "_bwBlend" set to the intensity (towards grey with
// the shipped GreyBlend shader).
#include <memory>

#include "engine/render/ImageEffect.h"

namespace engine {
class Material;
}

class ScreenPostProcessing : public engine::ImageEffect {
public:
    float intensity = 0;
    std::shared_ptr<engine::Material> material;

    void OnRenderImage(engine::Graphics& graphics, engine::RenderTexture& source,
                       engine::RenderTexture* destination) override;

    static void RegisterType();
};
