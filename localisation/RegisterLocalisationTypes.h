#pragma once
// Registers the localisation components with the type registry, for scene files and call lists.
void RegisterLocalisationTypes();
