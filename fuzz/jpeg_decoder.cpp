// Feeds arbitrary bytes to the JPEG decoder: it must return a result, never crash,
// and hand back a buffer that matches the size it reports.
#include "Engine/render/image/JpegDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Xal::SImage image;
    if (Xal::DecodeJpeg(std::span<const uint8_t>(data, size), image) == Xal::EDecodeResult::Ok &&
        image.bgra.size() != size_t(image.width) * size_t(image.height) * 4)
        std::abort();
    return 0;
}
