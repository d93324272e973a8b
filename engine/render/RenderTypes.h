#pragma once
// Registers the render module's component types and their fields with the type registry, so scene and
// template files can place cameras and renderers; also lets labelled loads deliver pictures and the UI
// ask about pictures. Call once at start-up (app does), before loading scenes.

namespace engine {

void RegisterRenderTypes();

} // namespace engine
