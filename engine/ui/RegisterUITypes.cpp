/*
 * Tells the type registry which members of the UI components can be reached by name, then gives
 * the tween system a way to read and write a group's alpha. The quoted names are the contract with
 * saved data: a C++ member can be renamed as long as its string stays. Types that share fields
 * name their parent with Base, and each parent is registered before the types that use it. Members
 * left out of these lists, such as caches and drag state, are not declared to the registry here.
 */
#include "engine/ui/RegisterUITypes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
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
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
// Leaves alpha untouched and returns false when the object has no CanvasGroup, so the result must
// be tested before alpha is used.
bool GetGroupAlpha(GameObject& obj, float& alpha) {
    CanvasGroup* g = obj.GetComponent<CanvasGroup>();
    if (g) alpha = g->alpha;
    return g != nullptr;
}
// Without a CanvasGroup this changes nothing and returns false; no group is added, and the alpha
// is stored as given, with no range applied here.
bool SetGroupAlpha(GameObject& obj, float alpha) {
    CanvasGroup* g = obj.GetComponent<CanvasGroup>();
    if (g) g->alpha = alpha;
    return g != nullptr;
}
} // namespace

void RegisterUITypes() {
    TypeRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    TypeRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    // There are no fields to set; the registration alone makes the type known by name.
    TypeRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    TypeRegistry::Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    TypeRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    TypeRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

    // color and raycastTarget are declared once here and reach Image, RawImage and Text through
    // Base, and Label through Text.
    TypeRegistry::Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    TypeRegistry::Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Method("SetNativeSize", &Image::SetNativeSize);
    TypeRegistry::Register<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect);
    TypeRegistry::Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("horizontal", &Text::horizontal)
        .Field("vertical", &Text::vertical)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
    // The fontSize inherited from Text is ignored while autoSize is on. The limits may hold odd
    // values: DrawnFontSize raises a fontSizeMin below 1 to 1, and a fontSizeMax below the minimum
    // to the minimum.
    TypeRegistry::Register<Label>("Label")
        .Base<Text>()
        .Field("autoSize", &Label::autoSize)
        .Field("fontSizeMin", &Label::fontSizeMin)
        .Field("fontSizeMax", &Label::fontSizeMax);

    // Holds what Button, Toggle and Slider share. CanvasGroup has an interactable too, but each
    // declaration is tied to its own class, so these are two separate fields.
    TypeRegistry::Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("targetGraphic", &Selectable::targetGraphic);
    TypeRegistry::Register<Button>("Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
    // isOn is bound to the stored member isOn_ itself, so a write through that member pointer does
    // not run SetIsOn; the method is registered as a separate route.
    TypeRegistry::Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    // As with Toggle, value is bound to the stored value_, and writing it that way does not run
    // SetValue.
    TypeRegistry::Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
    // Velocity and drag state are left out, as they belong to the running view. The two position
    // setters take one float each; the form that takes a Vector2 is not registered.
    TypeRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);

    // LayoutGroup has pure virtual methods, so no object can be made of it alone; it is registered
    // to lend its padding and alignment to the two groups below. A childAlignment out of range is
    // read as upper left.
    TypeRegistry::Register<LayoutGroup>("LayoutGroup")
        .Field("paddingLeft", &LayoutGroup::paddingLeft)
        .Field("paddingRight", &LayoutGroup::paddingRight)
        .Field("paddingTop", &LayoutGroup::paddingTop)
        .Field("paddingBottom", &LayoutGroup::paddingBottom)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);

    // The getter goes first and the setter second. Both report through their result whether the
    // object had a CanvasGroup to work on.
    Tweens::SetCanvasGroupHook({&GetGroupAlpha, &SetGroupAlpha});
}

} // namespace engine
