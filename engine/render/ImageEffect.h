#pragma once
// A full-screen pass on a camera's finished picture. While one or more are enabled on a camera's object,
// the camera draws into a texture of its own size and hands it, in component order, through each pass;
// the last one writes to the camera's real output. What a pass does not draw into destination is lost.
#include "engine/scene/Component.h"

namespace engine {

class Graphics;
class RenderTexture;

class ImageEffect : public Component {
public:
    // destination null: the camera's own output (its part of the screen or its target texture). Draw
    // with graphics.Blit(source, destination, material).
    virtual void OnRenderImage(Graphics& graphics, RenderTexture& source, RenderTexture* destination) = 0;
};

} // namespace engine
