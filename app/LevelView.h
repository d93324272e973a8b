#pragma once
// Puts a level on screen in the current world: the board the puzzle builds, the main camera fitted to it and
// the spark pool, from the game's templates. The frame loop then runs its fire and draws it; this is what
// `kindling --level NAME` shows in a window.
#include <memory>
#include <string>

class SystemVariables;
class TileLevel;
class TileLevelDef;

class LevelView {
public:
    static constexpr const char* kCameraTemplate = "effects/MainCamera";
    static constexpr const char* kEffectsTemplate = "effects/VFX";

    // The level named as the headless runner names it ("TL_001", "levels/mechanics/TL__Burn.txt"), with the
    // shipped settings and tile definitions. Null, with the reason in error (and in the log), when a file is
    // refused.
    static TileLevel* Open(const std::string& level, std::string& error);
    // A level in hand. Once per world: later levels are built on the same board (TileLevel::CreateLevel). Null
    // (logged) when the camera or effect templates are refused.
    static TileLevel* Show(std::shared_ptr<TileLevelDef> level, std::shared_ptr<const SystemVariables> sys);
};
