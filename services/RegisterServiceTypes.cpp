#include "services/RegisterServiceTypes.h"

#include "services/AnalyticsIntegration.h"
#include "services/AnalyticsIntegrationOLD.h"

void RegisterServiceTypes() {
    AnalyticsIntegration::RegisterType();
    AnalyticsIntegrationOLD::RegisterType();
}
