#pragma once
// What the game's general helpers (the animation helpers) ask of the sound bank without depending on it.
// The bank awake in the current World answers: SoundManager takes the place as it wakes and leaves it as it
// goes. With none awake, nothing plays.
#include <string>

class SoundDef;

namespace engine {
class Transform;
}

class SoundRequests {
public:
    // The bank that answers in the current World, or null.
    static SoundRequests* Current();
    static void Answer(SoundRequests* bank);
    // Leaves the place, if this bank holds it.
    static void Leave(SoundRequests* bank);

    // A sound of the bank by name.
    virtual void PlayNamed(const std::string& sound) = 0;
    // Positioned at a transform, heard with a linear roll-off; or without a position when null.
    virtual void PlayAt(const SoundDef& def, engine::Transform* position) = 0;

protected:
    ~SoundRequests() = default;
};
