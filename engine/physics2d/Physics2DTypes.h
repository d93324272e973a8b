#pragma once
// Registers the 2D collider types and their fields with the type registry, so scene and template files
// can place them. Call once at start-up (app does), before loading scenes.

namespace engine {

void RegisterPhysics2DTypes();

} // namespace engine
