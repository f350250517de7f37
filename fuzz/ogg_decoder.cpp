// Feeds arbitrary bytes to the OGG Vorbis decoder the sound manager uses: whole decoding
// of short sounds and the piecewise decoding of streams with rewinds.
#include "Engine/audio/OggDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    // The cap keeps a lying header from asking for gigabytes.
    (void)Xal::DecodeOgg(bytes, size_t(8) << 20);

    Xal::COggDecoder stream;
    if (!stream.Open(bytes)) return 0;
    std::vector<uint8_t> piece(4099);
    size_t total = 0;
    for (int round = 0; round < 2; ++round) {
        bool ended = false;
        while (!ended && total < (size_t(8) << 20)) {
            const size_t got = stream.Read(piece.data(), piece.size(), ended);
            if (got % size_t(stream.FrameBytes()) != 0 || got > piece.size()) __builtin_trap();
            total += got;
            if (got == 0) break;
        }
        stream.Rewind();
    }
    return 0;
}
