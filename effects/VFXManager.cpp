#include "effects/VFXManager.h"

#include "engine/scene/TypeRegistry.h"

void VFXManager::RegisterType() { engine::TypeRegistry::Register<VFXManager>("VFXManager"); }

void VFXManager::PlayVFX(eVFXName, engine::Vector3 position, engine::Quaternion rotation) {
    ++requestCount;
    lastPosition = position;
    lastRotation = rotation;
}
