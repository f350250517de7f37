#pragma once

#include <cstddef>
#include <cstdint>

namespace Xal {

// Names of device objects (sources and buffers); 0 is "none".
using AudioId = uint32_t;

enum class ESampleFormat { Mono16, Stereo16 };

enum class ESourceState { Initial, Playing, Paused, Stopped };

// The few operations the sound manager needs from an audio library. One implementation
// talks to OpenAL Soft; a headless one records what was asked so that the manager's
// bookkeeping can be tested without a sound card.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Opens the default device, makes its context current and places the listener at the
    // origin looking along -z. False when there is no device.
    virtual bool Open() = 0;
    virtual void Close() = 0;

    // False when the library refuses another one.
    virtual bool GenerateSource(AudioId& source) = 0;
    virtual void DeleteSource(AudioId source) = 0;
    virtual bool GenerateBuffer(AudioId& buffer) = 0;
    virtual void DeleteBuffer(AudioId buffer) = 0;
    // Copies size bytes of 16-bit little-endian signed samples into the buffer.
    virtual void BufferData(AudioId buffer, ESampleFormat format, const void* data, size_t size, int rate) = 0;

    virtual void SetPitch(AudioId source, float pitch) = 0;
    virtual void SetGain(AudioId source, float gain) = 0;
    // Position and velocity at the origin: every sound is heard as is.
    virtual void PlaceAtListener(AudioId source) = 0;
    virtual void SetLooping(AudioId source, bool looping) = 0;
    // Attaches one buffer to a stopped source; 0 detaches whatever is attached or queued.
    virtual void AttachBuffer(AudioId source, AudioId buffer) = 0;
    virtual void QueueBuffer(AudioId source, AudioId buffer) = 0;
    // Takes the oldest finished buffer off the queue; false when none has finished.
    virtual bool UnqueueProcessed(AudioId source, AudioId& buffer) = 0;
    virtual int QueuedCount(AudioId source) = 0;

    virtual void Play(AudioId source) = 0;
    virtual void Pause(AudioId source) = 0;
    virtual void Stop(AudioId source) = 0;
    virtual void Rewind(AudioId source) = 0;
    // False when the state cannot be read (unknown source).
    virtual bool GetState(AudioId source, ESourceState& state) = 0;
};

} // namespace Xal
