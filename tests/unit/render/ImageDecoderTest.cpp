/*
 * Feeds PNG, JPEG and BMP files built in memory to the three decoders and compares the result
 * code, the size and the pixels. Whatever the source layout, decoded pixels are expected as four
 * bytes each in the order blue, green, red, alpha, with the top row first. Refusals are provoked
 * by patching header bytes of an otherwise valid file, and the kind of refusal is checked too. The
 * last test fixes no outcome, only that a result of Ok comes with a complete pixel buffer.
 */
#include "Engine/render/image/BmpDecoder.h"
#include "Engine/render/image/JpegDecoder.h"
#include "Engine/render/image/PngDecoder.h"
#include "tests/support/ImageFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace Xal;
using fixtures::SPngLayout;

namespace {

// Turns 0xAARRGGBB values into bytes by taking the lowest byte first: 0x280A141E becomes 1E 14 0A
// 28, which is blue, green, red, alpha.
std::vector<uint8_t> Bgra(std::initializer_list<uint32_t> argb)
{
    std::vector<uint8_t> out;
    for (uint32_t c : argb) {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c >> 16));
        out.push_back(uint8_t(c >> 24));
    }
    return out;
}

} // namespace

TEST(PngDecoder, ExpandsEveryFormatWithAlphaIntoBgra)
{
    // Expected alpha comes from the tRNS list where there is one, and palette entries past its end
    // are opaque: the list {0} makes entry 0 transparent and entry 1 gets 0xFF. In the 4-bit case
    // 0x01 0x20 holds the indices 0, 1, 2, high half first, and a spare half byte.
    struct {
        const char* name;
        SPngLayout layout;
        std::vector<uint8_t> expected;
    } const cases[] = {
        {"RGBA 8", fixtures::Png(2, 1, PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 40, 50, 60, 70, 80}),
         Bgra({0x280A141E, 0x50323C46})},
        {"RGBA 16 keeps the high byte", fixtures::Png(1, 1, PNG_COLOR_TYPE_RGBA, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0x01}),
         Bgra({0xFF12569A})},
        {"grey + alpha", fixtures::Png(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {77, 128}), Bgra({0x804D4D4D})},
        {"palette + tRNS",
         fixtures::WithPalette(fixtures::Png(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}), {{255, 0, 0}, {0, 0, 255}}, {0}),
         Bgra({0x00FF0000, 0xFF0000FF})},
        {"4-bit palette + tRNS",
         fixtures::WithPalette(fixtures::Png(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x01, 0x20}), {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
                               {255, 100, 0}),
         Bgra({0xFF010203, 0x64040506, 0x00070809})},
        {"RGB with a colour key",
         [] {
             fixtures::SPngLayout layout = fixtures::Png(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 9, 9, 9});
             layout.greyKey = true;
             // The three nines match the second pixel, which keeps its colour but gets alpha 0;
             // the first pixel does not match and becomes opaque.
             layout.key = {0, 9, 9, 9, 0};
             return layout;
         }(),
         Bgra({0xFF010203, 0x00090909})},
        {"interlaced RGBA",
         [] {
             // 3 x 3 x 4 = 36 equal bytes read the same in RGBA and BGRA order, so the expected
             // bytes need no swapping.
             fixtures::SPngLayout layout = fixtures::Png(3, 3, PNG_COLOR_TYPE_RGBA, 8, std::vector<uint8_t>(36, 200));
             layout.interlaced = true;
             return layout;
         }(),
         std::vector<uint8_t>(36, 200)},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> file = fixtures::EncodePng(c.layout);
        ASSERT_FALSE(file.empty()) << c.name;
        SImage image;
        ASSERT_EQ(DecodePng(file, image), EDecodeResult::Ok) << c.name;
        EXPECT_EQ(image.width, c.layout.width) << c.name;
        EXPECT_EQ(image.height, c.layout.height) << c.name;
        EXPECT_EQ(image.bgra, c.expected) << c.name;
    }
}

TEST(PngDecoder, ImagesWithoutAlphaFailUnlessOpaqueIsAllowed)
{
    const SPngLayout rgb = fixtures::Png(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3});
    const SPngLayout grey = fixtures::Png(1, 1, PNG_COLOR_TYPE_GRAY, 8, {9});
    // A palette without a tRNS list counts as having no alpha, like plain RGB and grey.
    const SPngLayout palette = fixtures::WithPalette(fixtures::Png(1, 1, PNG_COLOR_TYPE_PALETTE, 8, {0}), {{1, 2, 3}});
    for (const SPngLayout& layout : {rgb, grey, palette}) {
        const std::vector<uint8_t> file = fixtures::EncodePng(layout);
        SImage image;
        EXPECT_EQ(DecodePng(file, image), EDecodeResult::NoAlpha) << layout.colorType;
        EXPECT_TRUE(image.bgra.empty());
        // The same bytes pass once the third argument is false, and the alpha is then filled with
        // 255.
        EXPECT_EQ(DecodePng(file, image, false), EDecodeResult::Ok) << layout.colorType;
        EXPECT_EQ(image.bgra[3], 255);
    }
}

TEST(PngDecoder, OversizedHeadersAreRefusedBeforeDecoding)
{
    SPngLayout layout = fixtures::Png(1, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4});
    std::vector<uint8_t> file = fixtures::EncodePng(layout);
    // IHDR: type at bytes 12..15, width at 16..19, CRC of type and data at 29..32.
    file[16] = 0;
    file[17] = 0;
    // The width is big-endian: 0x2001 = 32 * 256 + 1, one above the 8192 that DecoderBoundsTest
    // sees refused for its data and not for its size.
    file[18] = 0x20;
    file[19] = 0x01; // 8193
    // The checksum covers the 4 type bytes and the 13 data bytes, 17 from offset 12. Mending it
    // leaves the width as the only reason to refuse the file.
    const uLong crc = crc32(0, file.data() + 12, 17);
    for (int i = 0; i < 4; ++i) file[size_t(29 + i)] = uint8_t(crc >> (24 - 8 * i));
    SImage image;
    EXPECT_EQ(DecodePng(file, image), EDecodeResult::TooLarge);
    EXPECT_EQ(image.width, 8193);
}

TEST(JpegDecoder, DecodesBaselineAndProgressiveIntoOpaqueBgra)
{
    for (bool progressive : {false, true}) {
        const std::vector<uint8_t> file = fixtures::EncodeJpeg(16, 8, 200, 100, 50, progressive);
        SImage image;
        ASSERT_EQ(DecodeJpeg(file, image), EDecodeResult::Ok);
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 8);
        ASSERT_EQ(image.bgra.size(), 16u * 8u * 4u);
        // The encoder was given red 200, green 100, blue 50; JPEG is lossy, hence the tolerance of
        // 3.
        EXPECT_NEAR(image.bgra[0], 50, 3);
        EXPECT_NEAR(image.bgra[1], 100, 3);
        EXPECT_NEAR(image.bgra[2], 200, 3);
        EXPECT_EQ(image.bgra[3], 255);
    }
}

TEST(JpegDecoder, LyingDimensionsAreRefused)
{
    std::vector<uint8_t> file = fixtures::EncodeJpeg(8, 8, 1, 2, 3);
    // Find the SOF0 marker and claim 9000 x 9000.
    for (size_t i = 0; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {
            // After the marker come two length bytes and one precision byte, so the height starts
            // at offset 5 and the width at 7. Both are big-endian: 0x2328 = 35 * 256 + 40 = 9000.
            file[i + 5] = 0x23;
            file[i + 6] = 0x28;
            file[i + 7] = 0x23;
            file[i + 8] = 0x28;
            break;
        }
    SImage image;
    EXPECT_EQ(DecodeJpeg(file, image), EDecodeResult::TooLarge);
    EXPECT_EQ(image.width, 9000);
}

TEST(BmpDecoder, ReadsTheUncompressedLayouts)
{
    // 3 x 2, 24 bits, bottom-up: rows of 9 bytes padded to 12.
    const std::vector<uint8_t> rows24 = {
        1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0,              // bottom row
        10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0,     // top row
    };
    // 2 x 2, 32 bits, top-down, fourth byte ignored.
    const std::vector<uint8_t> rows32 = {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // 3 x 1, 8 bits with a palette of two colours.
    const std::vector<uint8_t> palette = {10, 20, 30, 0, 40, 50, 60, 0};
    // Three palette indices and one byte of padding to reach a multiple of four.
    const std::vector<uint8_t> rows8 = {1, 0, 1, 0};
    // 1 x 1, 32 bits with alpha bit fields.
    const std::vector<uint8_t> rowsFields = {0x11, 0x22, 0x33, 0x44};
    // 9 x 1, 1 bit: 101100001 + padding.
    const std::vector<uint8_t> rows1 = {0xB0, 0x80, 0, 0};

    // A bottom-up file yields its second stored row first, and a negative height passed to
    // EncodeBmp marks a top-down one, while the decoded height stays positive. In the 1-bit case
    // 0xB0 0x80 gives the indices 1 0 1 1 0 0 0 0 1, highest bit first.
    struct {
        const char* name;
        std::vector<uint8_t> file;
        int width, height;
        std::vector<uint8_t> expected;
    } const cases[] = {
        {"24-bit bottom-up", fixtures::EncodeBmp(3, 2, 24, rows24), 3, 2,
         {10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255, 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255}},
        {"32-bit top-down", fixtures::EncodeBmp(2, -2, 32, rows32), 2, 2,
         {1, 2, 3, 255, 4, 5, 6, 255, 8, 9, 10, 255, 12, 13, 14, 255}},
        {"8-bit palette", fixtures::EncodeBmp(3, 1, 8, rows8, palette), 3, 1,
         {40, 50, 60, 255, 10, 20, 30, 255, 40, 50, 60, 255}},
        {"32-bit alpha bit fields",
         fixtures::EncodeBmp(1, 1, 32, rowsFields, {}, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}), 1, 1,
         {0x11, 0x22, 0x33, 0x44}},
        {"1-bit palette", fixtures::EncodeBmp(9, 1, 1, rows1, palette), 9, 1,
         {40, 50, 60, 255, 10, 20, 30, 255, 40, 50, 60, 255, 40, 50, 60, 255, 10, 20, 30, 255,
          10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255, 40, 50, 60, 255}},
    };
    for (const auto& c : cases) {
        SImage image;
        ASSERT_EQ(DecodeBmp(c.file, image), EDecodeResult::Ok) << c.name;
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
        EXPECT_EQ(image.bgra, c.expected) << c.name;
    }
}

TEST(BmpDecoder, RefusesCompressedShortAndOversizedFiles)
{
    std::vector<uint8_t> rle = fixtures::EncodeBmp(1, 1, 8, {0, 0, 0, 0}, {0, 0, 0, 0});
    rle[30] = 1; // BI_RLE8
    std::vector<uint8_t> huge = fixtures::EncodeBmp(1, 1, 24, {0, 0, 0, 0});
    // BMP fields are little-endian, so the low byte comes first: 0x2001 at offset 18.
    huge[18] = 0x01;
    huge[19] = 0x20; // width 8193
    std::vector<uint8_t> lying = fixtures::EncodeBmp(1, 1, 24, {0, 0, 0, 0});
    // 0x1000 = 4096 is within the size limit, so the missing rows must be what gets this file
    // refused.
    lying[22] = 0x00;
    lying[23] = 0x10; // height 4096 with one row of data
    SImage image;
    EXPECT_EQ(DecodeBmp(rle, image), EDecodeResult::Invalid);
    EXPECT_EQ(DecodeBmp(huge, image), EDecodeResult::TooLarge);
    EXPECT_EQ(image.width, 8193);
    EXPECT_EQ(DecodeBmp(lying, image), EDecodeResult::Invalid);
}

// Every prefix of a valid file and a spread of single-byte changes decode or fail
// cleanly (run under the sanitizers this also checks that no read leaves the buffer).
TEST(ImageDecoders, TruncatedAndDamagedFilesNeverCrash)
{
    const std::vector<uint8_t> png = fixtures::EncodeRgbaPng(5, 4, std::vector<uint32_t>(20, 0x80FF8040));
    const std::vector<uint8_t> jpeg = fixtures::EncodeJpeg(24, 16, 9, 99, 199, true);
    const std::vector<uint8_t> bmp = fixtures::EncodeBmp(3, 2, 24, std::vector<uint8_t>(24, 7));
    using Decoder = EDecodeResult (*)(std::span<const uint8_t>, SImage&);
    // DecodePng needs a wrapper because a function pointer does not carry its default third
    // argument.
    const std::pair<const std::vector<uint8_t>*, Decoder> files[] = {
        {&png, [](std::span<const uint8_t> b, SImage& i) { return DecodePng(b, i); }},
        {&jpeg, DecodeJpeg},
        {&bmp, DecodeBmp},
    };
    for (const auto& [file, decode] : files) {
        for (size_t length = 0; length < file->size(); ++length) {
            // An exact-size copy, so that a read past the end is caught.
            std::vector<uint8_t> prefix(file->begin(), file->begin() + std::ptrdiff_t(length));
            SImage image;
            const EDecodeResult result = decode(prefix, image);
            // Neither outcome is required for a prefix; Ok only obliges the decoder to deliver all
            // the pixels.
            if (result == EDecodeResult::Ok) {
                EXPECT_EQ(image.bgra.size(), size_t(image.width) * image.height * 4);
            }
        }
        for (size_t at = 0; at < file->size(); ++at) {
            std::vector<uint8_t> damaged = *file;
            // XOR with a non-zero value always changes the byte; the fresh copy keeps the damage
            // to one byte at a time.
            damaged[at] ^= 0xA5;
            SImage image;
            const EDecodeResult result = decode(damaged, image);
            if (result == EDecodeResult::Ok) {
                EXPECT_EQ(image.bgra.size(), size_t(image.width) * image.height * 4);
            }
        }
    }
}
