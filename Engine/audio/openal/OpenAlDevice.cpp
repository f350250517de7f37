/*
 * Plays audio through OpenAL: Open creates a device and makes a context current, and the playback
 * methods then act on that current context. A non-null context means the device is ready; without
 * one, playback calls do nothing and queries give false or 0. Queue and play state are kept by
 * OpenAL alone and read back when asked for. OpenAL holds an error until alGetError reads it, so
 * methods that report success check it after their call, while several others read it only to
 * discard it.
 */
#include "Engine/audio/openal/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <climits>

namespace Xal {

COpenAlDevice::~COpenAlDevice() { Close(); }

bool COpenAlDevice::Open()
{
    // A repeated Open keeps the existing handles, since creating new ones would lose the old.
    if (device) return true;
    device = alcOpenDevice(nullptr);
    if (!device) return false;
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // Close copes with a half-finished Open: it releases the device, and also a context that
        // was created but could not be made current.
        Close();
        return false;
    }
    // The first three values are the direction faced (negative z), the last three the up direction
    // (positive y).
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
    alGetError(); // start every later error check from a clean slate
    return true;
}

void COpenAlDevice::Close()
{
    if (context) {
        // The order matters: a context must not be current when destroyed, and a device closes
        // only once its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device) {
        alcCloseDevice(device);
        device = nullptr;
    }
}

bool COpenAlDevice::GenerateSource(AudioId& source)
{
    if (!context) return false;
    // Drops an error left by an earlier call, such as SetPitch, which would otherwise make a
    // successful generation look failed.
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) return false;
    source = name;
    return true;
}

void COpenAlDevice::DeleteSource(AudioId source)
{
    if (!context) return;
    ALuint name = source;
    alDeleteSources(1, &name);
    alGetError();
}

bool COpenAlDevice::GenerateBuffer(AudioId& buffer)
{
    if (!context) return false;
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return false;
    buffer = name;
    return true;
}

void COpenAlDevice::DeleteBuffer(AudioId buffer)
{
    if (!context || buffer == 0) return;
    ALuint name = buffer;
    // OpenAL refuses to delete a buffer that a source still uses; the buffer then stays alive and
    // the error is discarded.
    alDeleteBuffers(1, &name);
    alGetError();
}

void COpenAlDevice::BufferData(AudioId buffer, ESampleFormat format, const void* data, size_t size, int rate)
{
    // ALsizei is a signed int, so a larger size would not survive the cast below.
    if (!context || size > size_t(INT_MAX)) return;
    alBufferData(buffer, format == ESampleFormat::Mono16 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data,
                 static_cast<ALsizei>(size), rate);
    alGetError();
}

void COpenAlDevice::SetPitch(AudioId source, float pitch)
{
    if (context) alSourcef(source, AL_PITCH, pitch);
}

void COpenAlDevice::SetGain(AudioId source, float gain)
{
    if (context) alSourcef(source, AL_GAIN, gain);
}

void COpenAlDevice::PlaceAtListener(AudioId source)
{
    if (!context) return;
    // This matches the listener position set in Open, so a mono source gets no distance or
    // direction effect.
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
}

void COpenAlDevice::SetLooping(AudioId source, bool looping)
{
    if (context) alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void COpenAlDevice::AttachBuffer(AudioId source, AudioId buffer)
{
    if (!context) return;
    // Buffer 0 detaches whatever the source holds.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alGetError();
}

void COpenAlDevice::QueueBuffer(AudioId source, AudioId buffer)
{
    if (!context) return;
    ALuint name = buffer;
    alSourceQueueBuffers(source, 1, &name);
    alGetError();
}

bool COpenAlDevice::UnqueueProcessed(AudioId source, AudioId& buffer)
{
    if (!context) return false;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Only finished buffers can leave the queue. Each call takes the oldest one, so a caller
    // repeats until false; buffer is written only on success.
    if (alGetError() != AL_NO_ERROR || processed <= 0) return false;
    ALuint name = 0;
    alSourceUnqueueBuffers(source, 1, &name);
    if (alGetError() != AL_NO_ERROR) return false;
    buffer = name;
    return true;
}

int COpenAlDevice::QueuedCount(AudioId source)
{
    if (!context) return 0;
    ALint queued = 0;
    // This counts finished buffers too, until they are unqueued.
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    return alGetError() == AL_NO_ERROR ? queued : 0;
}

void COpenAlDevice::Play(AudioId source)
{
    if (context) alSourcePlay(source);
}

void COpenAlDevice::Pause(AudioId source)
{
    if (context) alSourcePause(source);
}

void COpenAlDevice::Stop(AudioId source)
{
    // Stopping marks the whole queue as processed, so UnqueueProcessed can then drain it.
    if (context) alSourceStop(source);
}

void COpenAlDevice::Rewind(AudioId source)
{
    if (context) alSourceRewind(source);
}

bool COpenAlDevice::GetState(AudioId source, ESourceState& state)
{
    if (!context) return false;
    alGetError();
    ALint value = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &value);
    if (alGetError() != AL_NO_ERROR) return false;
    switch (value) {
    case AL_PLAYING: state = ESourceState::Playing; break;
    case AL_PAUSED: state = ESourceState::Paused; break;
    case AL_STOPPED: state = ESourceState::Stopped; break;
    default: state = ESourceState::Initial; break;
    }
    return true;
}

} // namespace Xal
