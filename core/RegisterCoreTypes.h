#pragma once
// Declares the core components that scenes place (input helpers) to the type registry.
void RegisterCoreTypes();
