#pragma once

#include "Engine/audio/AudioDevice.h"

#include <deque>
#include <map>
#include <vector>

namespace Xal {

// A headless device that keeps the state OpenAL would keep and plays by a clock the
// caller advances. Misuse that OpenAL would refuse (attaching to a playing source,
// deleting a queued buffer, ...) is refused here too and counted in errors.
class CNullAudioDevice : public IAudioDevice {
public:
    struct SBuffer {
        ESampleFormat format = ESampleFormat::Mono16;
        int rate = 0;
        std::vector<uint8_t> bytes;
        double Seconds() const;
    };
    struct SSource {
        ESourceState state = ESourceState::Initial;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool looping = false;
        AudioId staticBuffer = 0;
        std::deque<AudioId> queue;
        size_t processed = 0;   // finished buffers at the front of the queue
        double offset = 0.0;    // seconds into the buffer being played
        int playCalls = 0;
    };

    explicit CNullAudioDevice(int sourceLimit = 32, bool present = true);

    bool Open() override;
    void Close() override;

    bool GenerateSource(AudioId& source) override;
    void DeleteSource(AudioId source) override;
    bool GenerateBuffer(AudioId& buffer) override;
    void DeleteBuffer(AudioId buffer) override;
    void BufferData(AudioId buffer, ESampleFormat format, const void* data, size_t size, int rate) override;

    void SetPitch(AudioId source, float pitch) override;
    void SetGain(AudioId source, float gain) override;
    void PlaceAtListener(AudioId source) override;
    void SetLooping(AudioId source, bool looping) override;
    void AttachBuffer(AudioId source, AudioId buffer) override;
    void QueueBuffer(AudioId source, AudioId buffer) override;
    bool UnqueueProcessed(AudioId source, AudioId& buffer) override;
    int QueuedCount(AudioId source) override;

    void Play(AudioId source) override;
    void Pause(AudioId source) override;
    void Stop(AudioId source) override;
    void Rewind(AudioId source) override;
    bool GetState(AudioId source, ESourceState& state) override;

    // Plays every playing source for the given time.
    void Advance(double seconds);

    const SSource* Source(AudioId source) const;
    const SBuffer* Buffer(AudioId buffer) const;
    size_t BufferCount() const { return buffers.size(); }
    size_t BufferBytes() const;
    bool IsOpen() const { return open; }

    int errors = 0;

private:
    SSource* Find(AudioId source);
    bool InUse(AudioId buffer) const;
    void Restart(SSource& source);

    int sourceLimit;
    bool present;
    bool open = false;
    AudioId nextName = 1;
    std::map<AudioId, SSource> sources;
    std::map<AudioId, SBuffer> buffers;
};

} // namespace Xal
