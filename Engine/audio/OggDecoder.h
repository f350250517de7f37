#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Xal {

// The bytes vorbisfile reads through our callbacks: a cursor over memory we do not own.
struct SMemoryStream {
    const uint8_t* base = nullptr;
    size_t size = 0;
    size_t cursor = 0; // offset from base, always within [0, size]
};

// The four callbacks handed to vorbisfile (same shapes as ov_callbacks).
size_t MemoryRead(void* destination, size_t size, size_t count, void* stream);
// Whence as fseek. A target outside the bytes is clamped to the nearer end and reports -1.
int MemorySeek(void* stream, int64_t offset, int whence);
int MemoryClose(void* stream);
long MemoryTell(void* stream);

// One OGG Vorbis stream decoded from memory into 16-bit little-endian signed samples.
// Streams with more than two channels give their first two, so the output is always
// mono or stereo.
class COggDecoder {
public:
    COggDecoder();
    ~COggDecoder();
    COggDecoder(const COggDecoder&) = delete;
    COggDecoder& operator=(const COggDecoder&) = delete;

    // False when the bytes are not an OGG Vorbis stream. The bytes must outlive the decoder.
    bool Open(std::span<const uint8_t> bytes);
    bool IsOpen() const { return open; }
    int Channels() const { return channels; }    // 1 or 2 once open
    int Rate() const { return rate; }
    int64_t TotalFrames() const;                  // as the stream claims; 0 when unknown
    int FrameBytes() const { return channels * 2; }

    // Decodes until capacity is full or the stream ends; returns the bytes written
    // (whole frames only) and sets ended when the end was reached.
    size_t Read(uint8_t* out, size_t capacity, bool& ended);
    // Back to the first sample; false when the stream cannot seek.
    bool Rewind();

private:
    struct SState;
    std::unique_ptr<SState> state;
    bool open = false;
    int channels = 0;
    int sourceChannels = 0;
    int rate = 0;
};

// A whole stream decoded at once.
struct SPcm {
    int channels = 0;
    int rate = 0;
    std::vector<uint8_t> bytes;
};

// Decodes everything up to maxBytes of output; empty when the bytes are not OGG Vorbis.
std::optional<SPcm> DecodeOgg(std::span<const uint8_t> bytes, size_t maxBytes = size_t(1) << 30);

} // namespace Xal
