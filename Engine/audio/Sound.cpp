#include "Engine/audio/Sound.h"

#include "Engine/audio/SoundManager.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"

#include <cmath>

namespace Xal {

namespace {

// A short sound larger than this decoded is certainly damaged data.
constexpr size_t kMaxShortSoundBytes = size_t(256) << 20;

bool EndsInOgg(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && path.compare(dot + 1, std::string::npos, "ogg") == 0;
}

} // namespace

CSound::CSound(CSoundManager& owner, IAudioDevice& audio, CResourceManager& resourceManager)
    : manager(owner), device(audio), resources(resourceManager)
{
}

CSound::~CSound() = default;

void CSound::Open(const std::string& soundPath, bool isLooped, bool isStreamed, float soundVolume)
{
    Prepare(soundPath, isLooped, isStreamed, soundVolume);
    Publish();
}

void CSound::Prepare(const std::string& soundPath, bool isLooped, bool isStreamed, float soundVolume)
{
    looped = isLooped;
    streamed = isStreamed;
    volume = soundVolume;
    path = soundPath;
    prepared = false;
    pending.reset();
    if (!EndsInOgg(path)) return;
    data = dynamic_cast<COGGResource*>(resources.Get(path));
    if (!data || data->data.empty()) return; // the resource manager has said why
    const std::span<const uint8_t> bytes(data->data.data(), data->data.size());
    if (streamed) {
        prepared = decoder.Open(bytes);
        if (prepared) {
            format = decoder.Channels() == 1 ? ESampleFormat::Mono16 : ESampleFormat::Stereo16;
            rate = decoder.Rate();
        }
    } else {
        pending = DecodeOgg(bytes, kMaxShortSoundBytes);
        prepared = pending.has_value();
    }
    if (!prepared) Info("Error: this is not OGG file! %s", path.c_str());
}

void CSound::Publish()
{
    if (!prepared) return;
    prepared = false;
    if (streamed) {
        active = true;
        return;
    }
    const SPcm pcm = std::move(*pending);
    pending.reset();
    active = true;
    // No device: the run is silent, the data was only checked.
    if (!device.GenerateBuffer(buffer)) {
        buffer = 0;
        return;
    }
    format = pcm.channels == 1 ? ESampleFormat::Mono16 : ESampleFormat::Stereo16;
    rate = pcm.rate;
    device.BufferData(buffer, format, pcm.bytes.data(), pcm.bytes.size(), rate);
    bufferBytes = pcm.bytes.size();
}

size_t CSound::HeldBytes() const
{
    size_t bytes = bufferBytes + scratch.capacity();
    if (data) bytes += data->data.capacity();
    for (AudioId name : streamBuffers)
        if (name != 0) bytes += kStreamBufferBytes;
    return bytes;
}

float CSound::Gain() const
{
    const float gain = volume * groupVolume;
    return std::isfinite(gain) && gain > 0.0f ? gain : 0.0f;
}

void CSound::Play()
{
    if (!active) return;
    if (source != 0 && streamed) {
        ESourceState state;
        if (device.GetState(source, state) && state == ESourceState::Playing) {
            device.SetGain(source, Gain());
            return;
        }
        // A paused or finished stream starts again from its first sample.
        Stop();
    }
    if (source == 0) {
        if (!manager.AcquireSource(source)) return; // every source is busy: silent
        device.SetPitch(source, 1.0f);
        device.SetGain(source, Gain());
        device.PlaceAtListener(source);
        if (streamed) {
            device.SetLooping(source, false);
            StartStream();
        } else {
            device.SetLooping(source, looped);
            device.AttachBuffer(source, buffer);
        }
    }
    device.SetGain(source, Gain());
    device.Play(source); // a playing short sound starts again from the beginning
    playing = true;
    paused = false;
}

void CSound::StartStream()
{
    for (AudioId& name : streamBuffers) {
        if (!device.GenerateBuffer(name)) {
            name = 0;
            continue;
        }
        FillAndQueue(name);
    }
}

bool CSound::FillAndQueue(AudioId target)
{
    scratch.resize(kStreamBufferBytes);
    bool ended = false;
    size_t got = decoder.Read(scratch.data(), scratch.size(), ended);
    if (ended && looped) {
        decoder.Rewind();
        // The previous piece ended exactly at the end: this one starts the next round.
        if (got == 0) got = decoder.Read(scratch.data(), scratch.size(), ended);
    }
    if (got == 0) return false;
    device.BufferData(target, format, scratch.data(), got, rate);
    device.QueueBuffer(source, target);
    return true;
}

void CSound::Stop() { StopSource(true); }

void CSound::StopSource(bool rewind)
{
    if (source != 0) {
        // Stopping first lets the device give back every queued buffer.
        device.Stop(source);
        device.AttachBuffer(source, 0);
        if (streamed) {
            for (AudioId& name : streamBuffers) {
                device.DeleteBuffer(name);
                name = 0;
            }
            if (rewind) decoder.Rewind();
        }
        DropSource();
    }
    playing = false;
    paused = false;
}

void CSound::DropSource()
{
    manager.ReleaseSource(source);
    source = 0;
}

bool CSound::Pause()
{
    ESourceState state;
    if (source == 0 || !device.GetState(source, state) || state != ESourceState::Playing) return false;
    device.Pause(source);
    paused = true;
    return true;
}

void CSound::Resume()
{
    if (!paused) return;
    paused = false;
    if (source != 0) device.Play(source);
}

void CSound::SetGroupVolume(float value)
{
    groupVolume = value;
    if (source != 0) device.SetGain(source, Gain());
}

void CSound::Service()
{
    if (!active || source == 0) return;
    if (!streamed) {
        ESourceState state;
        if (device.GetState(source, state) && state != ESourceState::Playing) {
            device.Stop(source); // a paused source would refuse to let its buffer go
            device.AttachBuffer(source, 0);
            DropSource();
        }
        return;
    }
    // Take the finished buffers off first: a stopped source counts freshly queued
    // buffers as finished too, so refilling while unqueueing could go round forever.
    std::array<AudioId, kStreamBuffers> finished{};
    int count = 0;
    AudioId name = 0;
    while (count < kStreamBuffers && device.UnqueueProcessed(source, name)) finished[count++] = name;
    for (int i = 0; i < count; ++i) FillAndQueue(finished[i]);
    // A long frame or a dragged window can let the queue run dry while data is left.
    ESourceState state;
    if (!paused && device.QueuedCount(source) > 0 && device.GetState(source, state) &&
        state == ESourceState::Stopped)
        device.Play(source);
}

void CSound::ReleaseDeviceObjects()
{
    // The encoded data may already be gone when the sounds are released (the resources go
    // first when the engine is torn down), so the stream is not rewound over it.
    StopSource(false);
    device.DeleteBuffer(buffer);
    buffer = 0;
}

} // namespace Xal
