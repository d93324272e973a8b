#pragma once
// What the main thread tells the mixer, and what the mixer tells back. Plain values only: a command is
// copied through a lock-free queue, and the clip data it points to is kept alive by the main thread until
// the voice's end comes back.
#include <cstdint>

namespace engine {

class VorbisStream;

struct AudioCommand {
    enum eKind : std::uint8_t {
        AC_PLAY,
        AC_STOP,
        AC_GAIN,
        AC_STEP,
        AC_LOOP,
        AC_PAUSE,
        AC_MASTER
    };
    eKind kind = AC_STOP;
    std::uint8_t voice = 0;
    bool flag = false;                     // AC_PLAY, AC_LOOP: loops; AC_PAUSE: paused
    std::uint32_t playId = 0;              // AC_PLAY: echoed back when this play ends
    const std::int16_t* samples = nullptr; // AC_PLAY of a decoded clip: interleaved 16-bit frames
    VorbisStream* stream = nullptr;        // AC_PLAY of a streamed clip
    std::uint32_t frames = 0;              // AC_PLAY: the clip's length
    std::uint8_t channels = 0;             // AC_PLAY
    std::uint64_t startFrame = 0;          // AC_PLAY: mixer frame to start at; earlier ones start at once
    float step = 0;                        // AC_PLAY, AC_STEP: clip frames per output frame (pitch and rate)
    float gainLeft = 0;                    // AC_PLAY, AC_GAIN, AC_MASTER (left only)
    float gainRight = 0;
};

struct AudioVoiceEnded {
    std::uint8_t voice = 0;
    std::uint32_t playId = 0;
};

} // namespace engine
