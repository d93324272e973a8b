#pragma once

namespace engine {

// Registers Rigidbody, BoxCollider and SphereCollider for scene files.
void RegisterPhysics3DTypes();

} // namespace engine
