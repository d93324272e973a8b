/*
 * Registers the three travellers by calling each one's static RegisterType, with nothing passed
 * between them.
 */
#include "effects/RegisterTravellerTypes.h"

#include "effects/ValueTraveller.h"
#include "effects/ValueTraveller3D.h"
#include "effects/ValueTraveller3DOld.h"

void RegisterTravellerTypes() {
    ValueTraveller::RegisterType();
    ValueTraveller3D::RegisterType();
    ValueTraveller3DOld::RegisterType();
}
