#pragma once
// The puzzle's registration entry point: declares its component types to the type registry, so scenes and
// templates can name them, with the render and collider types its tile templates are made of (effects/
// registers the fire's presentation on them). Called once from start-up (and by tests that load templates).
class PuzzleModule {
public:
    static void Register();
};
