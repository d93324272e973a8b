#pragma once
// Declares the platform-service components that scenes place to the type registry.
void RegisterServiceTypes();
