#pragma once
// An Ogg Vorbis stream decoded from bytes in memory, for the clips decoded at load and for the streams that
// music plays through. The bytes must outlive the decoder. Open allocates; Read and Rewind allocate nothing
// once the first frames have decoded, so the mixer may call them from the audio thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class VorbisDecoder {
public:
    VorbisDecoder();
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    // False with the reason in error when the bytes are no Ogg Vorbis stream of one or two channels.
    bool Open(const unsigned char* bytes, std::size_t size, std::string& error);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Frames the stream's last page claims; the data may hold fewer (or more) than that.
    std::int64_t claimedFrames() const { return claimedFrames_; }

    // Up to `frames` interleaved frames; fewer only at the end of the stream. A later part of the stream
    // with another channel count or rate ends it: its frames would not fit what the caller expects.
    int Read(float* out, int frames);
    // Back to the first frame; false when the stream cannot seek there.
    bool Rewind();

private:
    struct Memory {
        const unsigned char* bytes = nullptr;
        std::size_t size = 0;
        std::size_t at = 0;
    };
    struct State; // the library's decoder, kept out of this header

    static std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* source);
    static int SeekBytes(void* source, std::int64_t offset, int whence);
    static long TellBytes(void* source);

    std::unique_ptr<State> state_;
    Memory memory_;
    bool open_ = false;
    bool ended_ = false;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t claimedFrames_ = 0;
};

} // namespace engine
