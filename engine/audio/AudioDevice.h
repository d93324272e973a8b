#pragma once
// Where the mixer's output goes. A device with a clock of its own (a sound card) calls the mixer from its
// thread; the null device mixes on the main thread as much time as each frame lasted.
namespace engine {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts feeding from the mixer, which outlives the device's use of it (Close comes first). False
    // (logged) when the device cannot start.
    virtual bool Open(AudioMixer& mixer) = 0;
    virtual void Close() = 0;
    // Main thread, once a frame, after the frame's commands went out.
    virtual void Advance(float seconds) { (void)seconds; }
    virtual const char* Name() const = 0;
};

} // namespace engine
