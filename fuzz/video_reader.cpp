// Video files come from data authors and modders: any bytes must open (or be refused),
// decode and rewind without a crash, a leak or an allocation the picture size does not
// justify.
#include "Engine/video/DataSource.h"
#include "Engine/video/TheoraReader.h"
#include "Engine/video/VideoManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    Xal::TheoraMemoryDataSource source(bytes);
    Xal::CTheoraReader reader;
    if (reader.Open(source)) {
        if (reader.Width() > Xal::CTheoraReader::kMaxSide || reader.Height() > Xal::CTheoraReader::kMaxSide)
            __builtin_trap();
        (void)reader.CountFrames();
        std::vector<uint8_t> rgb;
        for (int frame = 0; frame < 6 && reader.DecodeFrame(rgb); ++frame)
            if (rgb.size() != size_t(reader.Width()) * size_t(reader.Height()) * 3) __builtin_trap();
        reader.Rewind();
        reader.DecodeFrame(rgb);
    }
    // The clip layer on the same bytes, without workers: first frame, stop, restart.
    static Xal::CVideoManager manager;
    auto clip = manager.createVideoClip(std::make_unique<Xal::TheoraMemoryDataSource>(bytes));
    if (clip) {
        clip->setAutoRestart(true);
        manager.Update(0.1f);
        if (clip->getNextFrame()) clip->popFrame();
        clip->stop();
        (void)clip->isDone();
    }
    return 0;
}
