#pragma once
// Sizes a UI image, once when it starts, so that it covers the whole canvas at its picture's aspect
// ratio: cropped rather than letter-boxed.
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class AspectRatioScaler : public engine::Component {
public:
    engine::Ref<engine::Image> image; // found on its own object when it wakes

    void UpdateScale();
    // The size in canvas units that covers a display of displaySize pixels (canvas scale factor
    // scaleFactor, screen aspect screenAspect) with a picture of aspect textureAspect; false when a size
    // or the factor is not a positive number.
    static bool CoverSize(float textureAspect, float screenAspect, engine::Vector2 displaySize, float scaleFactor,
                          engine::Vector2& size);

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override { UpdateScale(); }
};
