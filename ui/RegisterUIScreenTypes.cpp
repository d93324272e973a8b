/*
 * Runs the RegisterType of each screen and widget component in turn, then installs AlphaAccessor's
 * tween hook.
 */
#include "ui/RegisterUIScreenTypes.h"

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

// There is no guard against a second call, which would repeat the registrations and the hook. A
// component added to this group needs both its include and a line here.
void RegisterUIScreenTypes() {
    ScreenManager::RegisterType();
    ScreenManagerHelper::RegisterType();
    ShowHide::RegisterType();

    AlphaAccessor::RegisterType();
    ColorAccessor::RegisterType();
    ImageAccessor::RegisterType();
    ImageLoaderManager::RegisterType();
    ImageLoader::RegisterType();
    PreserveAspect::RegisterType();
    FadeController::RegisterType();
    UIFader::RegisterType();

    ToggleButton::RegisterType();

    RatingBar::RegisterType();
    ScrollIntoView::RegisterType();
    SpotManager::RegisterType();
    NumberToText::RegisterType();
    ToggleEventHandler::RegisterType();

    // This is not a registration: it connects the tween module to AlphaAccessor, whose type is
    // already registered by this point.
    AlphaAccessor::InstallTweenHook();
}
