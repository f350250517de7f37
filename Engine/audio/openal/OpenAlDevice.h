/*
 * Declares the OpenAL implementation of the audio device interface, which owns one device and one
 * context. Open has to succeed before sources and buffers can be made, and Close or the destructor
 * releases both handles. Sources and buffers are passed around as plain ids, with no record of
 * them kept here.
 */
#pragma once

#include "Engine/audio/AudioDevice.h"

// Declaring the structs behind the OpenAL handle types is enough for pointers and keeps the OpenAL
// headers out of files that include this one.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Xal {

// OpenAL Soft on the default device. With ALSOFT_DRIVERS=null it works without a sound
// card; with its wave driver it writes what was mixed to a file.
class COpenAlDevice : public IAudioDevice {
public:
    COpenAlDevice() = default;
    ~COpenAlDevice() override;
    // A copy would hold the same handles, and both destructors would release them.
    COpenAlDevice(const COpenAlDevice&) = delete;
    COpenAlDevice& operator=(const COpenAlDevice&) = delete;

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

private:
    ALCdevice_struct* device = nullptr;
    // Created on device and destroyed before it; null means that calls have no effect.
    ALCcontext_struct* context = nullptr;
};

} // namespace Xal
