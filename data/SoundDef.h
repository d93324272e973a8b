#pragma once
// How one sound is played, as set on tile definitions and the tuning settings. The sound bank plays it;
// the record lives here so that the editor-made data can carry it without depending on the audio code.
#include <string>

class SoundDef {
public:
    std::string sounds;                 // a sound name, or several separated by commas (one picked per play)
    bool looping = false;               // the source loops
    float volume = 1;                   // 0 to 1
    float pitch = 1;                    // 1 is the recorded pitch
    float pitchVariationPercentage = 0; // random pitch spread, percent
    float delay = 0;                    // seconds before it starts, on the audio clock
    bool interrupt = false;             // restart the pool's first source instead of taking a free one
    bool is3D = false;                  // the caller passes its own object as the position

    // An empty definition (no names) plays nothing.
    bool IsEmpty() const;

    bool operator==(const SoundDef&) const = default;
};
