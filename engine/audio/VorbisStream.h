#pragma once
// Decodes a streamed clip while it plays. Open and Close allocate and belong to the main thread; Read
// and Rewind allocate nothing, so the mixer calls them from the audio thread.
#include <memory>

namespace engine {

class AudioClip;
class VorbisDecoder;

class VorbisStream {
public:
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Null when the clip is not streamed or its bytes do not open (logged).
    static std::unique_ptr<VorbisStream> Open(std::shared_ptr<const AudioClip> clip);

    // Up to `frames` interleaved frames in the clip's channel count; 0 at the end.
    int Read(float* out, int frames);
    void Rewind();

private:
    VorbisStream() = default;
    std::shared_ptr<const AudioClip> clip_; // keeps the encoded bytes alive while they are read
    std::unique_ptr<VorbisDecoder> decoder_;
};

} // namespace engine
