#pragma once
// Repeats a raw image's texture across its width so that its pixels stay square, once when it starts.
#include "engine/scene/Component.h"

class TileRawImage : public engine::Component {
public:
    // The UV width that keeps the pixels square: (texture height / width) x (rectangle width / height);
    // 1 when a size is not a positive number.
    static float UVWidthFor(float textureWidth, float textureHeight, float rectWidth, float rectHeight);

    static void RegisterType();

protected:
    void Start() override;
};
