/*
 * Runs the static RegisterType of six service components one after another; a further component
 * needs its header included and its own call added here.
 */
#include "services/RegisterServiceTypes.h"

#include "services/AnalyticsIntegration.h"
#include "services/AnalyticsIntegrationOLD.h"
#include "services/LoadImageData.h"
#include "services/SendEmail.h"
#include "services/VibrateButton.h"
#include "services/WebLink.h"

void RegisterServiceTypes() {
    AnalyticsIntegration::RegisterType();
    AnalyticsIntegrationOLD::RegisterType();
    VibrateButton::RegisterType();
    WebLink::RegisterType();
    SendEmail::RegisterType();
    LoadImageData::RegisterType();
}
