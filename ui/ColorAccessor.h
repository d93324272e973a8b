#pragma once
// One colour over whichever visual its object carries: a mesh renderer's own material, a sprite renderer,
// a UI image or a UI text, in that order of preference. Chosen once, like AlphaAccessor's kind.
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class MeshRenderer;
class SpriteRenderer;
class Text;
} // namespace engine

class ColorAccessor : public engine::Component {
public:
    enum eType {
        ET_IMAGE = 0,
        ET_SPRITE = 1,
        ET_MESH = 2,
        ET_TEXT = 3,
        ET_LABEL = 4, // a text label; never chosen by the detection
    };

    // Transparent black when the object carries none of the kinds.
    engine::Color color();
    void SetColor(engine::Color value);

    eType type();

    static void RegisterType();

protected:
    void Awake() override { Detect(); }

private:
    void Detect();

    engine::Ref<engine::Image> image;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::MeshRenderer> mesh;
    engine::Ref<engine::Text> textBasic; // labels are texts too, and are driven the same way
    eType type_ = ET_IMAGE;
    bool initialised = false;
};
