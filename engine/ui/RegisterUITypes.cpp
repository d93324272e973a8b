/*
 * Registers the UI components in one pass and joins the tween system to canvas groups. Each
 * component describes its own fields; this code only sets the order and installs the two alpha
 * functions as a hook.
 */
#include "engine/ui/RegisterUITypes.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIParticles.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
// Returns false and leaves alpha untouched when the object has no canvas group, so the caller can
// tell a missing group from an alpha of 0.
bool GetGroupAlpha(GameObject& obj, float& alpha) {
    CanvasGroup* g = obj.GetComponent<CanvasGroup>();
    if (g) alpha = g->alpha;
    return g != nullptr;
}
bool SetGroupAlpha(GameObject& obj, float alpha) {
    CanvasGroup* g = obj.GetComponent<CanvasGroup>();
    if (g) g->alpha = alpha;
    return g != nullptr;
}
} // namespace

void RegisterUITypes() {
    Canvas::RegisterType();
    CanvasScaler::RegisterType();
    GraphicRaycaster::RegisterType();
    EventSystem::RegisterType();
    EventTrigger::RegisterType();
    CanvasGroup::RegisterType();
    Mask::RegisterType();

    // Bases go before the types built on them: Graphic before Image and RawImage, Text before
    // Label. Keep that order when adding a type.
    Graphic::RegisterType();
    Image::RegisterType();
    UIParticles::RegisterType();
    RawImage::RegisterType();
    Text::RegisterType();
    Label::RegisterType();

    Selectable::RegisterType();
    Button::RegisterType();
    Toggle::RegisterType();
    Slider::RegisterType();
    ScrollRect::RegisterType();

    LayoutGroup::RegisterType();
    VerticalLayoutGroup::RegisterType();
    GridLayoutGroup::RegisterType();
    ContentSizeFitter::RegisterType();

    // Tweens reach the group through these function pointers, which read and write the alpha
    // directly.
    Tweens::SetCanvasGroupHook({&GetGroupAlpha, &SetGroupAlpha});
}

} // namespace engine
