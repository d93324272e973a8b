/*
 * Lets libvorbisfile read a block of memory as if it were a file and turns its per-channel output
 * into interleaved samples. Open connects the callbacks, checks the layout and records it; Read
 * then delivers frames in that layout until ended_ is set, and a Rewind that succeeds clears it.
 * The library keeps a pointer to memory_, so the decoder has to stay at one address while it is
 * open.
 */
#include "engine/audio/VorbisDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/audio/PlayableSample.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

constexpr int kMaxChannels = 2;
constexpr long kMinRate = 1000;
constexpr long kMaxRate = 384000;
// Damaged pages give holes; a stream of nothing but holes must still end.
constexpr int kMaxHolesInARow = 64;

std::string Reason(int code) {
    switch (code) {
    case OV_EREAD: return "its bytes could not be read";
    case OV_ENOTVORBIS: return "its Ogg stream holds no Vorbis audio";
    case OV_EBADHEADER: return "its Vorbis headers are damaged";
    case OV_EVERSION: return "its Vorbis version is unknown";
    case OV_EFAULT: return "its Ogg Vorbis stream is damaged";
    default: return "not a readable Ogg Vorbis stream (error " + std::to_string(code) + ")";
    }
}

} // namespace

struct VorbisDecoder::State {
    OggVorbis_File file{};
};

VorbisDecoder::VorbisDecoder() : state_(std::make_unique<State>()) {}

VorbisDecoder::~VorbisDecoder() {
    if (open_) ov_clear(&state_->file);
}

// Follows fread: only whole items are copied and counted. With 10 bytes left and items of 4, it
// copies 8 bytes and returns 2; at the end it returns 0.
std::size_t VorbisDecoder::ReadBytes(void* out, std::size_t size, std::size_t count, void* source) {
    auto& m = *static_cast<Memory*>(source);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (m.size - m.at) / size);
    std::memcpy(out, m.bytes + m.at, items * size);
    m.at += items * size;
    return items;
}

// Follows fseek, returning 0 or -1; a refused seek leaves the position as it was, and an unknown
// whence is refused through the base of -1.
int VorbisDecoder::SeekBytes(void* source, std::int64_t offset, int whence) {
    auto& m = *static_cast<Memory*>(source);
    std::int64_t base = whence == SEEK_SET   ? 0
                        : whence == SEEK_CUR ? static_cast<std::int64_t>(m.at)
                        : whence == SEEK_END ? static_cast<std::int64_t>(m.size)
                                             : -1;
    // The offset is tested against the room on either side before anything is added, so the sum
    // cannot overflow. With 100 bytes and the position at 40, SEEK_CUR takes offsets from -40 to
    // 60; landing exactly on the end is allowed.
    if (base < 0 || offset < -base || offset > static_cast<std::int64_t>(m.size) - base) return -1;
    m.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long VorbisDecoder::TellBytes(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

bool VorbisDecoder::Open(const unsigned char* bytes, std::size_t size, std::string& error) {
    if (open_) ov_clear(&state_->file);
    open_ = ended_ = false;
    memory_ = Memory{bytes, size, 0};
    ov_callbacks callbacks{};
    callbacks.read_func = &VorbisDecoder::ReadBytes;
    callbacks.seek_func = &VorbisDecoder::SeekBytes;
    callbacks.close_func = nullptr; // the bytes belong to the caller
    callbacks.tell_func = &VorbisDecoder::TellBytes;
    const int result = ov_open_callbacks(&memory_, &state_->file, nullptr, 0, callbacks);
    if (result != 0) {
        // On failure the library has already released what it took.
        error = Reason(result);
        return false;
    }
    // Set before the layout is checked: from here on the library holds memory that ov_clear must
    // release, even when the layout is refused.
    open_ = true;
    const vorbis_info* info = ov_info(&state_->file, -1);
    if (!info || info->channels < 1 || info->channels > kMaxChannels || info->rate < kMinRate ||
        info->rate > kMaxRate) {
        error =
            info ? std::to_string(info->channels) + " channels at " + std::to_string(info->rate) + " Hz is not playable"
                 : "its Ogg Vorbis stream has no header";
        return false;
    }
    channels_ = info->channels;
    sampleRate_ = static_cast<int>(info->rate);
    claimedFrames_ = ov_pcm_total(&state_->file, -1);
    return true;
}

// The library may hand out fewer frames than asked, so this loops until the request is filled or
// the stream ends. Once ended_ is set, later calls return 0.
int VorbisDecoder::Read(float* out, int frames) {
    if (!open_) return 0;
    int done = 0, holes = 0;
    while (done < frames && !ended_) {
        float** planes = nullptr;
        int link = 0;
        const long got = ov_read_float(&state_->file, &planes, frames - done, &link);
        // Up to 64 holes in a row are skipped; the 65th falls through to the next test, where its
        // negative code ends the stream.
        if (got == OV_HOLE && ++holes <= kMaxHolesInARow) continue;
        if (got <= 0) {
            ended_ = true;
            break;
        }
        holes = 0;
        const vorbis_info* info = ov_info(&state_->file, link);
        if (!info || info->channels != channels_ || info->rate != sampleRate_) {
            ended_ = true;
            break;
        }
        const int count = static_cast<int>(std::min<long>(got, frames - done));
        for (int c = 0; c < channels_; ++c) {
            const float* plane = planes[c];
            // Each channel starts at its own offset and steps over the others: in stereo with 100
            // frames done, the right channel fills indexes 201, 203, 205 and so on.
            float* to = out + std::size_t(done) * channels_ + c;
            for (int i = 0; i < count; ++i) to[std::size_t(i) * channels_] = PlayableSample(plane[i]);
        }
        done += count;
    }
    return done;
}

bool VorbisDecoder::Rewind() {
    if (!open_) return false;
    // A failed seek counts as the end, so Read gives nothing rather than going on from an unknown
    // place.
    ended_ = ov_pcm_seek(&state_->file, 0) != 0;
    return !ended_;
}

} // namespace engine
