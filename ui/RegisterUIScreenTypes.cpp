#include "ui/RegisterUIScreenTypes.h"

#include "engine/anim/AnimationCurveField.h"
#include "engine/anim/Animator.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/AlphaAccessor.h"
#include "ui/ColorAccessor.h"
#include "ui/FadeController.h"
#include "ui/ImageAccessor.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenManagerHelper.h"
#include "ui/ShowHide.h"
#include "ui/ToggleButton.h"
#include "ui/UIFader.h"

void RegisterUIScreenTypes() {
    using engine::TypeRegistry;
    using SM = ScreenManager;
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
    TypeRegistry::Register<ScreenManagerHelper>("ScreenManagerHelper")
        .Method("TransitionInFinish", &ScreenManagerHelper::TransitionInFinish)
        .Method("TransitionOutFinish", &ScreenManagerHelper::TransitionOutFinish);
    TypeRegistry::Register<ShowHide>("ShowHide").Field("forceOffAtStart", &ShowHide::forceOffAtStart);

    TypeRegistry::Register<AlphaAccessor>("AlphaAccessor");
    TypeRegistry::Register<ColorAccessor>("ColorAccessor");
    TypeRegistry::Register<ImageAccessor>("ImageAccessor");
    TypeRegistry::Register<FadeController>("FadeController")
        .Field("targets", &FadeController::targets)
        .Field("targetFade", &FadeController::targetFade)
        .Field("currSpeed", &FadeController::currSpeed)
        .Field("forceFade", &FadeController::forceFade)
        .Method("ForceFade", &FadeController::ForceFade);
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

    AlphaAccessor::InstallTweenHook();
}
