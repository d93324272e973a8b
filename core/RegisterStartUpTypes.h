#pragma once
// Declares the start-up components (scene loaders, initialisers, the template instantiator and the
// platform switches) to the type registry.
void RegisterStartUpTypes();
