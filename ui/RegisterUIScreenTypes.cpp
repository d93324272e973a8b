/*
 * Registers the screen, fade, image and input components under the names that scene data uses,
 * then installs AlphaAccessor's tween hook. ImageLoaderManager, ImageLoader and PreserveAspect
 * register themselves, so their lists are changed in their own files; the other types are listed
 * in place with their fields and methods. A member left off its list cannot be set or called by
 * name through the entry. A new component that scenes must place needs either an entry or a
 * self-registration call added to this function.
 */
#include "ui/RegisterUIScreenTypes.h"

#include "engine/anim/AnimationCurveField.h"
#include "engine/anim/Animator.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "ui/AlphaAccessor.h"
#include "ui/ColorAccessor.h"
#include "ui/FadeController.h"
#include "ui/ImageAccessor.h"
#include "ui/ImageLoader.h"
#include "ui/ImageLoaderManager.h"
#include "ui/NumberToText.h"
#include "ui/PreserveAspect.h"
#include "ui/RatingBar.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenManagerHelper.h"
#include "ui/ScrollIntoView.h"
#include "ui/ShowHide.h"
#include "ui/SpotManager.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleEventHandler.h"
#include "ui/UIFader.h"

void RegisterUIScreenTypes() {
    using engine::TypeRegistry;
    using SM = ScreenManager;
    // ShowScreen is overloaded, and a bare &SM::ShowScreen would not tell which version is meant,
    // so the cast picks the one taking a string.
    TypeRegistry::Register<ScreenManager>("ScreenManager")
        .Field("useAutoTransition", &SM::useAutoTransition)
        .Field("useTransitionAtStart", &SM::useTransitionAtStart)
        .Field("forceOnAtStart", &SM::forceOnAtStart)
        .Field("transitionScreen", &SM::transitionScreen)
        .Field("screens", &SM::screens)
        .Field("singleScreens", &SM::singleScreens)
        .Method("ShowScreen", static_cast<void (SM::*)(const std::string&)>(&SM::ShowScreen))
        .Method("TransitionOut", &SM::TransitionOut)
        .Method("TransitionForward", &SM::TransitionForward)
        .Method("TransitionBackward", &SM::TransitionBackward)
        .Method("HideScreens", &SM::HideScreens)
        .Method("HideAllSingleScreens", &SM::HideAllSingleScreens)
        .Method("HideAllScreens", &SM::HideAllScreens)
        .Method("ButtonPressLog", &SM::ButtonPressLog);
    // No fields: the entry is there for its two methods, which can be called by name.
    TypeRegistry::Register<ScreenManagerHelper>("ScreenManagerHelper")
        .Method("TransitionInFinish", &ScreenManagerHelper::TransitionInFinish)
        .Method("TransitionOutFinish", &ScreenManagerHelper::TransitionOutFinish);
    TypeRegistry::Register<ShowHide>("ShowHide")
        .Field("forceOffAtStart", &ShowHide::forceOffAtStart)
        .Method("Show", &ShowHide::Show);

    TypeRegistry::Register<AlphaAccessor>("AlphaAccessor");
    TypeRegistry::Register<ColorAccessor>("ColorAccessor");
    // Lists no fields, because the accessor looks up the image component on its own object.
    TypeRegistry::Register<ImageAccessor>("ImageAccessor");
    // The manager's own list includes RefreshStatuses, so a scene can refresh all loaders on
    // demand even with updateInterval at 0.
    ImageLoaderManager::RegisterType();
    ImageLoader::RegisterType();
    PreserveAspect::RegisterType();
    // The name SetTarget is bound to SetTargetAtCurrentSpeed, the one method here whose scene name
    // and C++ name differ; keep the string when renaming the function.
    TypeRegistry::Register<FadeController>("FadeController")
        .Field("targets", &FadeController::targets)
        .Field("targetFade", &FadeController::targetFade)
        .Field("currSpeed", &FadeController::currSpeed)
        .Field("forceFade", &FadeController::forceFade)
        .Method("SetTarget", &FadeController::SetTargetAtCurrentSpeed)
        .Method("ForceFade", &FadeController::ForceFade);
    // Fields only, so this entry offers nothing to call by name.
    TypeRegistry::Register<UIFader>("UIFader")
        .Field("fadeTime", &UIFader::fadeTime)
        .Field("fadeStyle", &UIFader::fadeStyle)
        .Field("colours", &UIFader::colours)
        .Field("colourIndex", &UIFader::colourIndex);

    TypeRegistry::Register<ToggleButton>("ToggleButton")
        .Field("buttonOff", &ToggleButton::buttonOff)
        .Field("buttonOn", &ToggleButton::buttonOn)
        .Field("isOn", &ToggleButton::isOn)
        .Method("OnToggle", &ToggleButton::OnToggle)
        .Method("UpdateButton", &ToggleButton::UpdateButton);

    // selection is registered, so a scene can start with a rating: a value of 2 makes Start paint
    // the first three buttons white and GetRating return 3.
    TypeRegistry::Register<RatingBar>("RatingBar")
        .Field("ratingButtons", &RatingBar::ratingButtons)
        .Field("deselectedColour", &RatingBar::deselectedColour)
        .Field("clearOnRepeatClick", &RatingBar::clearOnRepeatClick)
        .Field("selection", &RatingBar::selection)
        .Method("ButtonPressed", &RatingBar::ButtonPressed);
    TypeRegistry::Register<ScrollIntoView>("ScrollIntoView")
        .Field("scrollRect", &ScrollIntoView::scrollRect)
        .Field("smoothScroll", &ScrollIntoView::smoothScroll)
        .Field("scrollLerp", &ScrollIntoView::scrollLerp)
        .Field("borderFrac", &ScrollIntoView::borderFrac)
        .Field("snapIfThisFar", &ScrollIntoView::snapIfThisFar);
    TypeRegistry::Register<SpotManager>("SpotManager")
        .Field("singleSpot", &SpotManager::singleSpot)
        .Field("offSprites", &SpotManager::offSprites)
        .Field("onSprites", &SpotManager::onSprites)
        .Field("spotTemplate", &SpotManager::spotTemplate)
        .Field("numSpots", &SpotManager::numSpots)
        .Field("value", &SpotManager::value)
        .Field("spriteSetIndex", &SpotManager::spriteSetIndex)
        .Method("SetValue", &SpotManager::SetValue)
        .Method("NextSpot", &SpotManager::NextSpot)
        .Method("SetSpotSet", &SpotManager::SetSpotSet);
    TypeRegistry::Register<NumberToText>("NumberToText").Method("SetText", &NumberToText::SetText);
    TypeRegistry::Register<ToggleEventHandler>("ToggleEventHandler")
        .Field("thisToggle", &ToggleEventHandler::thisToggle)
        .Field("onToggleStateChanged", &ToggleEventHandler::onToggleStateChanged)
        .Method("HandleToggleValueChanged", &ToggleEventHandler::HandleToggleValueChanged);

    // Not a registration but a static call that needs no AlphaAccessor object, so the hook is
    // installed by running this function, even if no scene has placed one.
    AlphaAccessor::InstallTweenHook();
}
