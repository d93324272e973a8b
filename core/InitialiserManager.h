#pragma once
// Switches on, when it wakes, every listed object that has not finished its preparation, and polls each
// frame until all have; then it is done and switches itself off.
#include <vector>

#include "core/Initialiser.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

class InitialiserManager : public engine::SingleInstance<InitialiserManager> {
public:
    // sInst (SingleInstance): the one instance

    std::vector<engine::Ref<Initialiser>> forceInitialise; // set in the scene, in order
    bool initialised = false;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    // An empty entry, or one whose object is gone, has nothing left to prepare.
    static bool Done(const engine::Ref<Initialiser>& entry) {
        const Initialiser* i = entry.Get();
        return !i || i->IsDestroyed() || i->IsInitialised();
    }
};
