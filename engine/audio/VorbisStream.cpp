/*
 * Wraps an stb_vorbis decoder around a clip's encoded bytes, so the sound is decoded piece by
 * piece as it is asked for. Open builds the decoder and hands it to the stream, Read and Rewind
 * move its position, and the destructor closes it.
 */
#include "engine/audio/VorbisStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace engine {

VorbisStream::~VorbisStream() {
    if (decoder_) stb_vorbis_close(decoder_);
}

std::unique_ptr<VorbisStream> VorbisStream::Open(std::shared_ptr<const AudioClip> clip) {
    if (!clip || !clip->IsStreamed()) return nullptr;
    const auto& bytes = clip->Encoded();
    int error = 0;
    stb_vorbis* decoder = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!decoder) {
        Log::Error("audio clip " + clip->name() + " no longer opens (vorbis error " + std::to_string(error) + ")");
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    stream->decoder_ = decoder;
    stream->channels_ = clip->channels();
    // Moved last, because the channel count above is still read through clip.
    stream->clip_ = std::move(clip);
    return stream;
}

int VorbisStream::Read(float* out, int frames) {
    // The room is given in floats but the result counts frames: 256 stereo frames pass 512.
    return stb_vorbis_get_samples_float_interleaved(decoder_, channels_, out, frames * channels_);
}

void VorbisStream::Rewind() { stb_vorbis_seek_start(decoder_); }

} // namespace engine
