#pragma once
// Every component type the game's scenes and templates name: the engine modules' and each game
// subsystem's. The executable and the tests that load the real scenes call the same function, so a scene
// that loads in a test loads in the game.
class GameModules {
public:
    // Once before the first scene loads; calling it again changes nothing.
    static void RegisterTypes();
};
