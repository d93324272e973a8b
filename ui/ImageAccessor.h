#pragma once
// One picture over whichever image component its object carries: a UI image (its sprite), a UI raw
// image (its texture), a sprite renderer (the picture its sprite shows, read only) or a mesh renderer
// (its own material's "_MainTex"), in that order of preference. Pictures are named as the game loads them
// (engine::Pictures); "" is none. The kind is chosen once, like AlphaAccessor's.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class MeshRenderer;
class RawImage;
class SpriteRenderer;
} // namespace engine

class ImageAccessor : public engine::Component {
public:
    enum eType {
        ET_UI_IMAGE = 0,
        ET_UI_RAW_IMAGE = 1,
        ET_SPRITE = 2,
        ET_MESH = 3,
    };

    // The texture: "" on a UI image, whose writes are ignored. A mesh reads back the name its texture was
    // loaded under.
    std::string image();
    void SetImage(const std::string& picture);
    // The sprite: only a UI image has one; the other kinds read "" and ignore writes.
    std::string sprite();
    void SetSprite(const std::string& picture);

    eType type();

    static void RegisterType();

protected:
    void Awake() override { Detect(); }

private:
    void Detect();

    engine::Ref<engine::Image> uiImage;
    engine::Ref<engine::RawImage> uiRawImage;
    engine::Ref<engine::SpriteRenderer> spriteImage;
    engine::Ref<engine::MeshRenderer> meshImage;
    eType type_ = ET_UI_IMAGE;
    bool initialised = false;
};
