/*
 * Runs one effect from start to finish. VFXManager calls StartVFX on an idle instance, and Update
 * then asks IsFinished each frame until it can hand the instance back through CloseVFX.
 */
#include "effects/VFXController.h"

#include "effects/VFXManager.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"

void VFXController::RegisterType() {
    engine::TypeRegistry::Register<VFXController>("VFXController")
        .Field("animator", &VFXController::animator)
        .Field("particles", &VFXController::particles);
}

// The object is placed before anything plays, so the first particles appear at the new position.
void VFXController::StartVFX(engine::Vector3 position, engine::Quaternion rotation) {
    transform()->SetPosition(position);
    transform()->SetRotation(rotation);
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Start");
    if (engine::ParticleSystem* p = particles.Get()) p->Play();
}

// A missing part counts as done, so an effect with neither is finished at once.
bool VFXController::IsFinished() const {
    const engine::Animator* a = animator.Get();
    const bool animationDone = !a || a->NormalisedTime() >= 1;
    const engine::ParticleSystem* p = particles.Get();
    return animationDone && (!p || !p->IsAlive(true));
}

void VFXController::Update() {
    if (!IsFinished()) return;
    if (VFXManager* manager = VFXManager::sInst) manager->CloseVFX(this);
}
