/*
 * Ties a decoder to the clip whose encoded bytes it reads: Open builds the pair and returns null
 * on failure, the stream shares ownership of the clip for as long as it decodes, and Read and
 * Rewind go straight to the decoder.
 */
#include "engine/audio/VorbisStream.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/base/Log.h"

namespace engine {

VorbisStream::~VorbisStream() = default;

std::unique_ptr<VorbisStream> VorbisStream::Open(std::shared_ptr<const AudioClip> clip) {
    if (!clip || !clip->IsStreamed()) return nullptr;
    const auto& bytes = clip->Encoded();
    auto decoder = std::make_unique<VorbisDecoder>();
    std::string error;
    // The clip checked its bytes when it loaded; they must still give the layout it promised the mixer.
    if (!decoder->Open(bytes.data(), bytes.size(), error) || decoder->channels() != clip->channels()) {
        // An empty error means the decoder did open and only the channel count differs.
        Log::Error("audio clip " + clip->name() + " no longer opens (" +
                   (error.empty() ? std::string("its channels changed") : error) + ")");
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    stream->decoder_ = std::move(decoder);
    stream->clip_ = std::move(clip);
    return stream;
}

int VorbisStream::Read(float* out, int frames) { return decoder_->Read(out, frames); }

// The result is not passed on; after a failed rewind the next Read returns 0 frames.
void VorbisStream::Rewind() { decoder_->Rewind(); }

} // namespace engine
