#pragma once
// One alpha value over whichever visual its object carries: a canvas group, a mesh renderer's own
// material, a sprite renderer or a UI image, in that order of preference. The kind is chosen once, at
// wake or at the first read or write if that comes earlier (an object that is off has not woken), and
// kept; components added later are not seen.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Image;
class MeshRenderer;
class SpriteRenderer;
} // namespace engine

class AlphaAccessor : public engine::Component {
public:
    enum eType {
        ET_IMAGE = 0,
        ET_SPRITE = 1,
        ET_MESH = 2,
        ET_CANVAS_GROUP = 3,
        ET_LABEL = 4, // a text label; never chosen by the detection
    };

    // 0 when the object carries none of the kinds; writes are not clamped.
    float alpha();
    void SetAlpha(float value);

    eType type();
    // Whether the detection found a visual to drive.
    bool HasTarget();

    // The tween module's alpha hook: fades go through the object's accessor.
    static void InstallTweenHook();

    static void RegisterType();

protected:
    void Awake() override { Detect(); }

private:
    void Detect();

    engine::Ref<engine::Image> image;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::MeshRenderer> mesh;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    eType type_ = ET_IMAGE;
    bool initialised = false;
};
