#pragma once
// Declares the value travellers to the type registry, so scenes can place them. Call once at start-up.

void RegisterTravellerTypes();
