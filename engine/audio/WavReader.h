#pragma once
// Reads a RIFF WAV file's samples as interleaved floats in -1..1.
#include <string>
#include <vector>

namespace engine {

class WavReader {
public:
    struct Result {
        int sampleRate = 0;
        int channels = 0;
        std::vector<float> samples;
    };

    static bool IsWav(const std::vector<unsigned char>& bytes);
    // False with the reason for anything but PCM (8, 16, 24, 32 bit) or 32-bit float data.
    static bool Read(const std::vector<unsigned char>& bytes, Result& out, std::string& error);
};

} // namespace engine
