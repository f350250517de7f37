// Image files whose headers promise more than their data holds: refused, and refused
// before memory for the promised size is taken.
#include "Engine/render/image/JpegDecoder.h"
#include "Engine/render/image/PngDecoder.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/PeakMemory.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace Xal;

namespace {

// Offset of the first marker 0xFF code in a JPEG file.
size_t FindMarker(const std::vector<uint8_t>& file, uint8_t code)
{
    for (size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == code) return i;
    ADD_FAILURE() << "no marker " << int(code);
    return 0;
}

// The frame header claims side x side; the file ends a few bytes into the first scan, or
// there closes with an end-of-image marker as if the picture were complete.
std::vector<uint8_t> JpegClaiming(bool progressive, int side, bool endMarker = false)
{
    std::vector<uint8_t> file = fixtures::EncodeJpeg(16, 16, 10, 200, 30, progressive);
    const size_t frame = FindMarker(file, progressive ? 0xC2 : 0xC0);
    for (size_t at : {frame + 5, frame + 7}) {
        file[at] = uint8_t(side >> 8);
        file[at + 1] = uint8_t(side);
    }
    const size_t scan = FindMarker(file, 0xDA);
    file.resize(scan + 2 + (size_t(file[scan + 2]) << 8 | file[scan + 3]) + 4);
    if (endMarker) file.insert(file.end(), {0xFF, 0xD9});
    return file;
}

// A real JPEG cut in the middle of its image data.
std::vector<uint8_t> JpegCutHalfway()
{
    std::vector<uint8_t> file = fixtures::EncodeJpeg(64, 64, 10, 200, 30);
    const size_t scan = FindMarker(file, 0xDA);
    file.resize(scan + (file.size() - scan) / 2);
    return file;
}

// A real interlaced PNG whose header then claims side x side (checksum mended, so only
// the image data can show the lie).
std::vector<uint8_t> InterlacedPngClaiming(int side)
{
    fixtures::SPngLayout layout = fixtures::Png(16, 16, PNG_COLOR_TYPE_RGBA, 8, std::vector<uint8_t>(16 * 16 * 4, 90));
    layout.interlaced = true;
    std::vector<uint8_t> file = fixtures::EncodePng(layout);
    if (side == 16) return file;
    for (size_t at : {size_t(16), size_t(20)})
        for (int i = 0; i < 4; ++i) file[at + size_t(i)] = uint8_t(uint32_t(side) >> (24 - 8 * i));
    const uint32_t crc = uint32_t(crc32(0, file.data() + 12, 17));
    for (int i = 0; i < 4; ++i) file[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    return file;
}

} // namespace

TEST(DecoderBounds, DataThatEndsEarlyIsRefusedBeforeItsSizeIsTaken)
{
    using Decode = EDecodeResult (*)(std::span<const uint8_t>, SImage&);
    const Decode jpeg = DecodeJpeg;
    const Decode png = [](std::span<const uint8_t> bytes, SImage& image) { return DecodePng(bytes, image, false); };
    struct {
        const char* name;
        std::vector<uint8_t> file;
        Decode decode;
        EDecodeResult expected;
    } const cases[] = {
        {"baseline JPEG cut halfway", JpegCutHalfway(), jpeg, EDecodeResult::Invalid},
        {"baseline JPEG claiming 8192 x 8192", JpegClaiming(false, 8192), jpeg, EDecodeResult::Invalid},
        {"progressive JPEG claiming 8192 x 8192", JpegClaiming(true, 8192), jpeg, EDecodeResult::Invalid},
        {"baseline JPEG claiming 8192 x 8192 that ends with its marker", JpegClaiming(false, 8192, true), jpeg,
         EDecodeResult::Invalid},
        {"baseline JPEG claiming 2048 x 2048 that ends with its marker", JpegClaiming(false, 2048, true), jpeg,
         EDecodeResult::Invalid},
        {"baseline JPEG claiming 64 x 64 that ends with its marker", JpegClaiming(false, 64, true), jpeg,
         EDecodeResult::Invalid},
        {"interlaced PNG claiming 8192 x 8192", InterlacedPngClaiming(8192), png, EDecodeResult::Invalid},
        {"honest interlaced PNG", InterlacedPngClaiming(16), png, EDecodeResult::Ok},
        {"honest progressive JPEG", fixtures::EncodeJpeg(40, 24, 1, 2, 3, true), jpeg, EDecodeResult::Ok},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SImage image;
        EXPECT_EQ(test.decode(test.file, image), test.expected);
        const long grown = testsupport::PeakGrowthKilobytes([&test] {
            SImage again;
            test.decode(test.file, again);
        });
        EXPECT_GE(grown, 0);
        EXPECT_LT(grown, 32 * 1024) << "memory was taken for the claimed size";
        if (test.expected != EDecodeResult::Ok) {
            EXPECT_TRUE(image.bgra.empty());
        }
    }
}
