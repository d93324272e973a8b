/*
 * Walks the chunks of a RIFF file, keeping the format fields and a pointer to the first data
 * chunk, then checks that the pair is playable and converts each sample to float. Every check
 * comes before the first write to the result, so a failed read sets only the error text and leaves
 * the result as it was.
 */
#include "engine/audio/WavReader.h"

#include <cstdint>
#include <cstring>

#include "engine/audio/PlayableSample.h"

namespace engine {

namespace {

// Builds the value byte by byte, so the address needs no alignment. The top byte is widened to
// unsigned first, since shifting 0x80 or more by 24 would reach an int's sign bit.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

float Sample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        std::uint32_t u = U32(p);
        float f;
        std::memcpy(&f, &u, sizeof f);
        return PlayableSample(f);
    }
    switch (bits) {
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
        // The three bytes fill the top of the word so that their own sign bit lands in bit 31, and
        // the shift back extends it: FF FF FF becomes -1, not 16777215.
        std::int32_t v = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (std::uint32_t(p[2]) << 24)) >> 8;
        return v / 8388608.0f;
    }
    default: return static_cast<std::int32_t>(U32(p)) / 2147483648.0f;
    }
}

} // namespace

bool WavReader::IsWav(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool WavReader::Read(const std::vector<unsigned char>& bytes, Result& out, std::string& error) {
    if (!IsWav(bytes)) {
        error = "not a WAV file";
        return false;
    }
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    // Chunks follow the 12-byte header, each padded to an even size.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        std::size_t size = U32(chunk + 4);
        // Cannot wrap below zero, because the loop condition has just proved that the 8-byte chunk
        // header fits.
        std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "its format chunk is cut short";
                return false;
            }
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format, 24 bytes into the chunk body.
            if (format == kFormatExtensible && size >= 40) format = U16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The header must not promise more than the file holds: a claim of gigabytes from a few bytes is
            // a damaged or hostile file, not a sound.
            if (size > available) {
                error = "its data chunk declares " + std::to_string(size) + " bytes but " + std::to_string(available) +
                        " follow";
                return false;
            }
            data = chunk + 8;
            dataSize = size;
            break;
        }
        if (size > available) break;
        // An odd size skips one padding byte: a 5-byte body advances by 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !data) {
        error = haveFormat ? "it has no data chunk" : "it has no format chunk";
        return false;
    }
    const bool isFloat = format == kFormatFloat && bits == 32;
    const bool isPcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!isFloat && !isPcm) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
    }
    if (channels < 1 || channels > 2 || rate < 1000 || rate > 384000) {
        error = std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz is not playable";
        return false;
    }
    const std::size_t frameBytes = std::size_t(bits / 8) * channels;
    // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo make 2 frames of 4
    // bytes.
    const std::size_t frames = dataSize / frameBytes;
    if (frames == 0) {
        error = "its data chunk holds no whole frame";
        return false;
    }
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(frames * channels);
    for (std::size_t i = 0; i < frames * channels; ++i) out.samples[i] = Sample(data + i * (bits / 8), bits, isFloat);
    return true;
}

} // namespace engine
