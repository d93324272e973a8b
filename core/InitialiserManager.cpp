/*
 * Awake starts the listed initialisers, then Update checks each frame until all are Done, records
 * that and disables itself; an empty list passes at the first Update.
 */
#include "core/InitialiserManager.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/scene/TypeRegistry.h"

void InitialiserManager::RegisterType() {
    engine::TypeRegistry::Register<InitialiserManager>("InitialiserManager")
        .Field("forceInitialise", &InitialiserManager::forceInitialise)
        .Field("initialised", &InitialiserManager::initialised);
}

void InitialiserManager::Awake() {
    // The message is built even when the condition holds, so a null sInst is tested for here too.
    Global::Assert(sInst == nullptr,
                   "Singleton fail. Instance already exists: " + (sInst ? sInst->ToString() : std::string()));
    sInst = this;
    for (const engine::Ref<Initialiser>& entry : forceInitialise)
        if (!Done(entry)) entry.Get()->Initialise();
}

void InitialiserManager::Update() {
    if (!std::all_of(forceInitialise.begin(), forceInitialise.end(), Done)) return;
    initialised = true;
    SetEnabled(false);
}
