#pragma once
// Keeps its object's width scale in step with the aspect of the picture its image loader just loaded,
// keeping the height scale. Only a texture-based picture has a size to follow.
#include "engine/scene/Component.h"

class PreserveAspect : public engine::Component {
public:
    bool lockHeight = true;

    // Width scale = picture width / height x height scale; nothing for a sprite-based image or a picture
    // of no height.
    void PreserveImageAspect();

    static void RegisterType();
};
