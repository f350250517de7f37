/*
 * Turns OGG Vorbis data held in memory into 16-bit samples. Open hands vorbisfile four callbacks
 * that work on one cursor over the caller's bytes; from then on Read and Rewind move that cursor
 * through the library. Read yields samples only after a successful Open. DecodeOgg drives a
 * temporary decoder until the stream ends or the byte limit is reached, growing its output as it
 * goes.
 */
#include "Engine/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Xal {

size_t MemoryRead(void* destination, size_t size, size_t count, void* stream)
{
    auto& memory = *static_cast<SMemoryStream*>(stream);
    if (size == 0 || count == 0) return 0;
    // The cursor never passes size, so this subtraction cannot wrap.
    const size_t remaining = memory.size - memory.cursor;
    // Dividing instead of multiplying avoids overflow, and only whole items are given: with size
    // 4, count 5 and 10 bytes left, 2 items are copied and the cursor moves by 8.
    const size_t wanted = count > remaining / size ? remaining / size : count;
    if (wanted > 0) std::memcpy(destination, memory.base + memory.cursor, wanted * size);
    memory.cursor += wanted * size;
    return wanted;
}

int MemorySeek(void* stream, int64_t offset, int whence)
{
    auto& memory = *static_cast<SMemoryStream*>(stream);
    const int64_t size = static_cast<int64_t>(memory.size);
    int64_t origin = 0;
    switch (whence) {
    case SEEK_SET: origin = 0; break;
    case SEEK_CUR: origin = static_cast<int64_t>(memory.cursor); break;
    case SEEK_END: origin = size; break;
    default: return -1;
    }
    // Compare before adding so that a huge offset cannot overflow.
    if (offset < -origin) {
        memory.cursor = 0;
        return -1;
    }
    // With 100 bytes, the cursor at 40 and SEEK_CUR by 70, 70 exceeds the 60 left: the cursor goes
    // to 100 and the result is -1.
    if (offset > size - origin) {
        memory.cursor = memory.size;
        return -1;
    }
    memory.cursor = static_cast<size_t>(origin + offset);
    return 0;
}

// The bytes belong to the caller, so there is nothing to free.
int MemoryClose(void*) { return 0; }

long MemoryTell(void* stream) { return static_cast<long>(static_cast<SMemoryStream*>(stream)->cursor); }

namespace {

// ogg_int64_t need not be the same type as int64_t, and the callback's signature must match
// exactly.
int SeekCallback(void* stream, ogg_int64_t offset, int whence) { return MemorySeek(stream, offset, whence); }

// A damaged stream may report holes without end; give up after this many in a row.
constexpr int kMaxHolesInARow = 64;

} // namespace

// vorbisfile keeps a pointer to memory while the stream is open, so both live together in one heap
// object whose address stays put.
struct COggDecoder::SState {
    SMemoryStream memory;
    OggVorbis_File file{};
    std::vector<uint8_t> wide; // scratch for streams with more than two channels
};

COggDecoder::COggDecoder() : state(std::make_unique<SState>()) {}

COggDecoder::~COggDecoder()
{
    if (open) ov_clear(&state->file);
}

bool COggDecoder::Open(std::span<const uint8_t> bytes)
{
    if (open) {
        ov_clear(&state->file);
        open = false;
    }
    state->memory = SMemoryStream{bytes.data(), bytes.size(), 0};
    const ov_callbacks callbacks{MemoryRead, SeekCallback, MemoryClose, MemoryTell};
    // On failure vorbisfile clears the file itself, so ov_clear is not needed here.
    if (ov_open_callbacks(&state->memory, &state->file, nullptr, 0, callbacks) != 0) return false;
    const vorbis_info* info = ov_info(&state->file, -1);
    // The upper bound also makes the later narrowing of rate from long to int lossless.
    if (!info || info->channels < 1 || info->rate < 1 || info->rate > 1000000) {
        ov_clear(&state->file);
        return false;
    }
    open = true;
    sourceChannels = info->channels;
    channels = std::min(sourceChannels, 2);
    rate = static_cast<int>(info->rate);
    return true;
}

int64_t COggDecoder::TotalFrames() const
{
    if (!open) return 0;
    // The library answers with a negative code when the length cannot be known.
    const ogg_int64_t total = ov_pcm_total(&state->file, -1);
    return total > 0 ? total : 0;
}

size_t COggDecoder::Read(uint8_t* out, size_t capacity, bool& ended)
{
    ended = false;
    if (!open) {
        ended = true;
        return 0;
    }
    const size_t frameBytes = size_t(FrameBytes());
    const size_t sourceFrameBytes = size_t(sourceChannels) * 2;
    // Whole frames only: for stereo, a capacity of 1027 becomes 1024.
    capacity -= capacity % frameBytes;
    size_t written = 0;
    int holes = 0;
    while (written < capacity) {
        const size_t frames = (capacity - written) / frameBytes;
        uint8_t* target = out + written;
        size_t request = capacity - written;
        if (sourceChannels > 2) {
            // Never asks for more frames than out can still take. Six channels need 12 bytes a
            // frame, so the scratch stays within 4096 * 12 = 49152 bytes.
            state->wide.resize(std::min<size_t>(frames, 4096) * sourceFrameBytes);
            target = state->wide.data();
            request = state->wide.size();
        }
        int section = 0;
        // The arguments ask for little-endian, two-byte, signed samples. One call may return far
        // less than requested, hence the loop.
        const long got = ov_read(&state->file, reinterpret_cast<char*>(target),
                                 static_cast<int>(std::min<size_t>(request, 1 << 30)), 0, 2, 1, &section);
        // Up to 63 holes in a row are skipped; the 64th falls through to the test below and ends
        // the stream, as other errors do at once.
        if (got == OV_HOLE && ++holes < kMaxHolesInARow) continue;
        if (got <= 0) {
            ended = true;
            break;
        }
        holes = 0;
        if (sourceChannels > 2) {
            // Keep the first two channels of every frame.
            const size_t decoded = size_t(got) / sourceFrameBytes;
            for (size_t f = 0; f < decoded; ++f)
                std::memcpy(out + written + f * frameBytes, state->wide.data() + f * sourceFrameBytes, frameBytes);
            written += decoded * frameBytes;
        } else {
            written += size_t(got) - size_t(got) % frameBytes;
        }
    }
    return written;
}

bool COggDecoder::Rewind()
{
    if (!open) return false;
    if (ov_pcm_seek(&state->file, 0) == 0) return true;
    // A damaged stream may refuse to seek; opening it again also starts at the top.
    const std::span<const uint8_t> bytes(state->memory.base, state->memory.size);
    // The span was copied out first because Open overwrites state->memory.
    return Open(bytes);
}

std::optional<SPcm> DecodeOgg(std::span<const uint8_t> bytes, size_t maxBytes)
{
    COggDecoder decoder;
    if (!decoder.Open(bytes)) return std::nullopt;
    SPcm pcm;
    pcm.channels = decoder.Channels();
    pcm.rate = decoder.Rate();
    // The claimed length only sizes the first allocation; a damaged header may lie.
    constexpr size_t kChunk = 64 * 1024;
    // At most 16777216 frames are believed, which is 64 MiB for stereo.
    const size_t claimed = static_cast<size_t>(std::min<int64_t>(decoder.TotalFrames(), int64_t(1) << 24));
    pcm.bytes.resize(std::min(maxBytes, std::max(kChunk, claimed * size_t(decoder.FrameBytes()))));
    size_t filled = 0;
    bool ended = false;
    while (!ended && filled < maxBytes) {
        if (pcm.bytes.size() - filled < kChunk / 2 && pcm.bytes.size() < maxBytes)
            pcm.bytes.resize(std::min(maxBytes, pcm.bytes.size() * 2));
        const size_t got = decoder.Read(pcm.bytes.data() + filled, pcm.bytes.size() - filled, ended);
        filled += got;
        // When the room left is smaller than a frame, Read returns 0 without setting ended. With
        // maxBytes 1001 and stereo output, the last byte can never be filled, and without this
        // break the loop would not finish.
        if (got == 0) break;
    }
    pcm.bytes.resize(filled);
    return pcm;
}

} // namespace Xal
