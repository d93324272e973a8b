#pragma once
// A texture that cameras and full-screen passes draw into; its pixels exist on the GPU only (the null
// back end keeps none). Read it back with Graphics::ReadPixels.
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(std::string name, int width, int height) : Texture(std::move(name), width, height, NoPixels{}) {}
    bool IsRenderTarget() const override { return true; }
};

} // namespace engine
