#pragma once
// The puzzle's registration entry point: declares its component types to the type registry, so scenes and
// templates can name them, with the render, collider and effects types its tile templates are made of. Called
// once from start-up (and by tests that load templates).
class PuzzleModule {
public:
    static void Register();
};
