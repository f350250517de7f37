/*
 * Imitates an audio device in memory, without any output. Sources and buffers are map entries
 * named from one shared counter, and playback time moves only when Advance is called. In each
 * queue the first processed entries are the finished ones; Advance and Stop raise that count, and
 * UnqueueProcessed takes them off the front. Many calls that break the rules change nothing but
 * the errors counter.
 */
#include "Engine/audio/null/NullAudioDevice.h"

#include <cmath>
#include <cstring>

namespace Xal {

double CNullAudioDevice::SBuffer::Seconds() const
{
    const int frameBytes = format == ESampleFormat::Mono16 ? 2 : 4;
    // 176400 bytes of Stereo16 are 44100 frames, so 1 second at 44100 Hz. A rate of 0 gives 0
    // instead of a division by zero.
    return rate > 0 ? double(bytes.size() / frameBytes) / rate : 0.0;
}

CNullAudioDevice::CNullAudioDevice(int limit, bool isPresent) : sourceLimit(limit), present(isPresent) {}

bool CNullAudioDevice::Open()
{
    open = present;
    return open;
}

void CNullAudioDevice::Close()
{
    // nextName is not reset, so a name kept from before Close does not match a new object after
    // reopening.
    open = false;
    sources.clear();
    buffers.clear();
}

bool CNullAudioDevice::GenerateSource(AudioId& source)
{
    if (!open || int(sources.size()) >= sourceLimit) return false; // refusing is not misuse
    source = nextName++;
    sources[source] = SSource{};
    return true;
}

void CNullAudioDevice::DeleteSource(AudioId source)
{
    if (sources.erase(source) == 0) ++errors;
}

bool CNullAudioDevice::GenerateBuffer(AudioId& buffer)
{
    if (!open) return false;
    buffer = nextName++;
    buffers[buffer] = SBuffer{};
    return true;
}

// A finished buffer counts as in use until it is unqueued, and so does the static buffer of a
// stopped source. Callers therefore detach before they delete or refill.
bool CNullAudioDevice::InUse(AudioId buffer) const
{
    for (const auto& [name, source] : sources) {
        if (source.staticBuffer == buffer) return true;
        for (AudioId queued : source.queue)
            if (queued == buffer) return true;
    }
    return false;
}

void CNullAudioDevice::DeleteBuffer(AudioId buffer)
{
    // Deleting "none" is no error; CSound::Stop relies on this for stream slots that never got a
    // buffer.
    if (buffer == 0) return;
    if (!buffers.count(buffer) || InUse(buffer)) {
        ++errors;
        return;
    }
    buffers.erase(buffer);
}

void CNullAudioDevice::BufferData(AudioId buffer, ESampleFormat format, const void* data, size_t size, int rate)
{
    auto it = buffers.find(buffer);
    const size_t frameBytes = format == ESampleFormat::Mono16 ? 2 : 4;
    // Partial frames are refused: 1002 bytes of Stereo16 leave a remainder of 2. The buffer then
    // keeps its earlier contents.
    if (it == buffers.end() || InUse(buffer) || rate < 1 || size % frameBytes != 0) {
        ++errors;
        return;
    }
    it->second.format = format;
    it->second.rate = rate;
    it->second.bytes.resize(size);
    if (size > 0) std::memcpy(it->second.bytes.data(), data, size);
}

// Looking up an unknown name counts as an error, so callers only need to test for null.
CNullAudioDevice::SSource* CNullAudioDevice::Find(AudioId source)
{
    auto it = sources.find(source);
    if (it == sources.end()) {
        ++errors;
        return nullptr;
    }
    return &it->second;
}

void CNullAudioDevice::SetPitch(AudioId source, float pitch)
{
    if (SSource* s = Find(source)) s->pitch = pitch;
}

void CNullAudioDevice::SetGain(AudioId source, float gain)
{
    if (SSource* s = Find(source)) s->gain = gain;
}

// The position is not stored; the call only checks the name.
void CNullAudioDevice::PlaceAtListener(AudioId source) { Find(source); }

void CNullAudioDevice::SetLooping(AudioId source, bool looping)
{
    if (SSource* s = Find(source)) s->looping = looping;
}

void CNullAudioDevice::AttachBuffer(AudioId source, AudioId buffer)
{
    SSource* s = Find(source);
    if (!s) return;
    // A playing or paused source must be stopped first. Attaching 0 also empties the queue, which
    // frees its buffers for deletion.
    if (s->state == ESourceState::Playing || s->state == ESourceState::Paused ||
        (buffer != 0 && !buffers.count(buffer))) {
        ++errors;
        return;
    }
    s->queue.clear();
    s->processed = 0;
    s->offset = 0.0;
    s->staticBuffer = buffer;
}

void CNullAudioDevice::QueueBuffer(AudioId source, AudioId buffer)
{
    SSource* s = Find(source);
    if (!s) return;
    // A source holds either one static buffer or a queue, never both.
    if (s->staticBuffer != 0 || !buffers.count(buffer)) {
        ++errors;
        return;
    }
    s->queue.push_back(buffer);
}

bool CNullAudioDevice::UnqueueProcessed(AudioId source, AudioId& buffer)
{
    SSource* s = Find(source);
    // processed never exceeds the queue's length, so front() exists whenever it is above 0.
    if (!s || s->processed == 0) return false;
    buffer = s->queue.front();
    s->queue.pop_front();
    s->processed -= 1;
    return true;
}

int CNullAudioDevice::QueuedCount(AudioId source)
{
    SSource* s = Find(source);
    return s ? int(s->queue.size()) : 0;
}

void CNullAudioDevice::Restart(SSource& s)
{
    s.processed = 0;
    s.offset = 0.0;
    // With nothing attached or queued, playing ends at once in Stopped.
    s.state = (s.staticBuffer != 0 || !s.queue.empty()) ? ESourceState::Playing : ESourceState::Stopped;
}

void CNullAudioDevice::Play(AudioId source)
{
    SSource* s = Find(source);
    if (!s) return;
    s->playCalls += 1;
    // Resuming keeps offset and processed, so playback goes on where it paused.
    if (s->state == ESourceState::Paused) s->state = ESourceState::Playing;
    else Restart(*s); // playing restarts from the beginning, like OpenAL
}

void CNullAudioDevice::Pause(AudioId source)
{
    SSource* s = Find(source);
    if (s && s->state == ESourceState::Playing) s->state = ESourceState::Paused;
}

void CNullAudioDevice::Stop(AudioId source)
{
    SSource* s = Find(source);
    // A source that never played stays Initial, and its queued buffers stay unprocessed.
    if (!s || s->state == ESourceState::Initial) return;
    s->state = ESourceState::Stopped;
    // Stopping marks the whole queue as finished, so every buffer can be unqueued.
    s->processed = s->queue.size();
    s->offset = 0.0;
}

void CNullAudioDevice::Rewind(AudioId source)
{
    SSource* s = Find(source);
    if (!s) return;
    s->state = ESourceState::Initial;
    s->processed = 0;
    s->offset = 0.0;
}

bool CNullAudioDevice::GetState(AudioId source, ESourceState& state)
{
    SSource* s = Find(source);
    if (!s) return false;
    state = s->state;
    return true;
}

void CNullAudioDevice::Advance(double seconds)
{
    for (auto& [name, s] : sources) {
        if (s.state != ESourceState::Playing) continue;
        if (s.staticBuffer != 0) {
            const double length = buffers[s.staticBuffer].Seconds();
            s.offset += seconds;
            if (s.offset < length) continue;
            // A 2 s loop at offset 1.5 advanced by 3 reaches 4.5 and wraps to 0.5. An empty buffer
            // cannot loop, since fmod by zero gives NaN; it stops instead.
            if (s.looping && length > 0.0) s.offset = std::fmod(s.offset, length);
            else s.state = ESourceState::Stopped;
            continue;
        }
        double left = seconds;
        // Time is spent buffer by buffer. With 1 s buffers, offset 0.25 and 1.5 s to spend, the
        // first takes 0.75 and is finished, and the second ends at offset 0.75. The looping flag
        // plays no part for queues.
        while (s.processed < s.queue.size()) {
            const double length = buffers[s.queue[s.processed]].Seconds();
            if (s.offset + left < length) {
                s.offset += left;
                break;
            }
            left -= length - s.offset;
            s.offset = 0.0;
            s.processed += 1;
        }
        if (s.processed == s.queue.size()) s.state = ESourceState::Stopped; // ran dry
    }
}

// Unlike Find, this lookup leaves the errors counter alone, so inspecting a missing name does not
// disturb it.
const CNullAudioDevice::SSource* CNullAudioDevice::Source(AudioId source) const
{
    auto it = sources.find(source);
    return it == sources.end() ? nullptr : &it->second;
}

const CNullAudioDevice::SBuffer* CNullAudioDevice::Buffer(AudioId buffer) const
{
    auto it = buffers.find(buffer);
    return it == buffers.end() ? nullptr : &it->second;
}

size_t CNullAudioDevice::BufferBytes() const
{
    size_t total = 0;
    // Counts every existing buffer, attached or not.
    for (const auto& [name, buffer] : buffers) total += buffer.bytes.size();
    return total;
}

} // namespace Xal
