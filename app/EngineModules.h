#pragma once
// The engine modules the executable runs with: their component types, and their work in the frame.
namespace engine {
class App;
}

class EngineModules {
public:
    // Declares each module's component types to the type registry; once, before the first scene loads.
    static void RegisterTypes();
    // Puts each module's per-frame work into its slot of the frame.
    static void PlugInto(engine::App& app);
};
