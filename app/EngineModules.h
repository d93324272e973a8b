#pragma once
// The engine modules the executable runs with: their component types, and their work in the frame.
namespace engine {
class App;
class Graphics;
} // namespace engine

class EngineModules {
public:
    // Declares each module's component types to the type registry; once, before the first scene loads.
    static void RegisterTypes();
    // Puts each module's per-frame work into its slot of the frame.
    static void PlugInto(engine::App& app);
    // Draws each frame through graphics, with the debug overlay over it, and shows it.
    static void PlugRendering(engine::App& app, engine::Graphics& graphics);
};
