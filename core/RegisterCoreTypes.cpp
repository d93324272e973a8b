/*
 * Gathers the registrations of the core components behind one call, each class declaring its own
 * name and fields through its RegisterType. A new core component needs its include and its call
 * added here.
 */
#include "core/RegisterCoreTypes.h"

#include "core/CLog.h"
#include "core/CanvasFPS.h"
#include "core/DebugInputPage.h"
#include "core/DebugOptionsGUI.h"
#include "core/DebugPoolsPage.h"
#include "core/DebugSystem.h"
#include "core/HUDFPS.h"
#include "core/InputSystems.h"
#include "core/PoolObject.h"
#include "core/PoolObjectTriggerReturn.h"
#include "core/RegisterStartUpTypes.h"
#include "core/SerializeSystem.h"
#include "core/SwipeDetector.h"
#include "core/Touchable.h"
#include "core/ValueTraveller.h"
#include "core/ValueTraveller3D.h"
#include "core/ValueTraveller3DOld.h"

namespace {
// Local to this file, so the debug components are registered only as part of RegisterCoreTypes.
void RegisterDebugTypes() {
    CLog::RegisterType();
    CanvasFPS::RegisterType();
    HUDFPS::RegisterType();
    DebugSystem::RegisterType();
    DebugOptionsGUI::RegisterType();
    DebugPoolsPage::RegisterType();
    DebugInputPage::RegisterType();
}
} // namespace

void RegisterCoreTypes() {
    InputSystems::RegisterType();
    SerializeSystem::RegisterType();
    // Brings in the scene loaders, initialisers and platform switches, so a caller of
    // RegisterCoreTypes need not register them separately.
    RegisterStartUpTypes();
    PoolObject::RegisterType();
    RegisterDebugTypes();
    PoolObjectTriggerReturn::RegisterType();
    SwipeDetector::RegisterType();
    Touchable::RegisterType();
    ValueTraveller::RegisterType();
    ValueTraveller3D::RegisterType();
    ValueTraveller3DOld::RegisterType();
}
