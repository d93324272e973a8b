/*
 * Takes the system's start rotation as a base, then rewrites it each frame.
 */
#include "effects/ParticleRotation.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void ParticleRotation::RegisterType() { engine::TypeRegistry::Register<ParticleRotation>("ParticleRotation"); }

void ParticleRotation::Start() {
    ps = GetComponent<engine::ParticleSystem>();
    if (const engine::ParticleSystem* system = ps.Get()) baseAngle = system->startRotation;
}

void ParticleRotation::Update() {
    // The factor turns degrees into radians: 90 adds about 1.571. Adding to the stored base keeps
    // turns from piling up.
    if (engine::ParticleSystem* system = ps.Get())
        system->startRotation = baseAngle + transform()->eulerAngles().z * 0.017453292f;
}
