#pragma once

#include "Engine/audio/AudioDevice.h"
#include "Engine/audio/OggDecoder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Xal {

class CResourceManager;
class COGGResource;
class CSoundManager;

// One named sound. Short sounds are decoded whole into one buffer when opened; streamed
// ones decode while playing into a queue of buffers that the manager's service pass
// refills. A sound holds a source only while it plays.
class CSound {
public:
    static constexpr int kStreamBuffers = 10;
    static constexpr size_t kStreamBufferBytes = 128000;

    CSound(CSoundManager& manager, IAudioDevice& device, CResourceManager& resources);
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Stays inactive when the path does not end in "ogg", the data is missing or it is
    // not OGG Vorbis. Open is Prepare followed by Publish.
    void Open(const std::string& path, bool looped, bool streamed, float volume);
    // Reads the data and decodes a short sound whole; touches no device object, so the
    // loader thread runs it without the manager's lock.
    void Prepare(const std::string& path, bool looped, bool streamed, float volume);
    // Hands what Prepare decoded to the device (under the manager's lock).
    void Publish();
    void Play();
    void Stop();
    // Pauses a playing source; true when it did.
    bool Pause();
    void Resume();
    void SetGroupVolume(float value);
    // One step of the half-second service pass.
    void Service();
    // Gives back every device object (before the device closes).
    void ReleaseDeviceObjects();

    // Never negative or NaN, whatever the list or the caller gave.
    float Gain() const;
    // Bytes this sound holds: its OGG file, its decoded samples in the device buffer, and
    // the stream buffers and decoding scratch while it streams.
    size_t HeldBytes() const;
    bool HasSource() const { return source != 0; }
    AudioId Source() const { return source; }

    bool looped = false;
    bool streamed = false;
    bool active = false;
    bool playing = false;
    bool paused = false;
    std::string group;
    float volume = 1.0f;
    float groupVolume = 1.0f;
    std::string path;

private:
    void StartStream();
    // Decodes the next piece into buffer and queues it; false when nothing was left.
    bool FillAndQueue(AudioId target);
    void DropSource();
    // Stops the source; rewind: a stream goes back to its start (it reads its data).
    void StopSource(bool rewind);

    CSoundManager& manager;
    IAudioDevice& device;
    CResourceManager& resources;
    COGGResource* data = nullptr; // kept for the sound's whole life
    AudioId source = 0;
    AudioId buffer = 0;
    size_t bufferBytes = 0;
    std::array<AudioId, kStreamBuffers> streamBuffers{};
    ESampleFormat format = ESampleFormat::Mono16;
    int rate = 0;
    COggDecoder decoder;
    std::vector<uint8_t> scratch;
    // Between Prepare and Publish: the decoded short sound, or whether the stream opened.
    std::optional<SPcm> pending;
    bool prepared = false;
};

} // namespace Xal
