// Feeds arbitrary bytes to the PNG decoder: it must return a result, never crash,
// and hand back a buffer that matches the size it reports.
#include "Engine/render/image/PngDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    Xal::SImage image;
    Xal::EDecodeResult result = Xal::DecodePng(bytes, image);
    // Images without alpha also go through the opaque path that other extensions use.
    if (result == Xal::EDecodeResult::NoAlpha) result = Xal::DecodePng(bytes, image, false);
    if (result == Xal::EDecodeResult::Ok && image.bgra.size() != size_t(image.width) * size_t(image.height) * 4)
        std::abort();
    return 0;
}
