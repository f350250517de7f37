/*
 * Decodes uncompressed and bit-field BMP files from memory into tightly packed B, G, R, A rows,
 * top row first. DecodeBmp reads the header into common variables, whichever header form the file
 * has, then checks the palette and pixel ranges against the file size before reading them. The
 * pixel loop relies on those checks and does no bounds tests of its own. Run-length and other
 * compressed forms are rejected as invalid.
 */
#include "Engine/render/image/BmpDecoder.h"

#include <bit>
#include <cstdlib>

namespace Xal {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitFields = 3;
constexpr uint32_t kCompressionAlphaBitFields = 6;

// Building the value byte by byte works at unaligned offsets and on a host of either byte order.
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

// One channel of a bit-field pixel, scaled to 0..255.
struct SChannel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t maximum = 0;

    explicit SChannel(uint32_t m) : mask(m)
    {
        // A zero mask must stop here, because shifting by its 32 trailing zeros would be
        // undefined; Extract likewise returns before dividing by the zero maximum.
        if (!mask) return;
        shift = std::countr_zero(mask);
        // For example, mask 0x03E0 gives shift 5 and maximum 31.
        maximum = mask >> shift;
        // Masks with holes are read as if contiguous up to their top bit.
    }
    uint8_t Extract(uint32_t pixel, uint8_t missing) const
    {
        if (!mask) return missing;
        // A wide mask could overflow 32 bits when multiplied by 255. With maximum 31, a value of
        // 16 becomes 4080 / 31 = 131.
        const uint64_t value = (pixel & mask) >> shift;
        return uint8_t(value * 255 / maximum);
    }
};

} // namespace

bool LooksLikeBmp(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

EDecodeResult DecodeBmp(std::span<const uint8_t> bytes, SImage& image)
{
    image = {};
    const size_t size = bytes.size();
    const uint8_t* data = bytes.data();
    if (!LooksLikeBmp(bytes) || size < kFileHeaderSize + 4) return EDecodeResult::Invalid;
    const uint32_t pixelOffset = Read32(data + 10);
    const uint32_t headerSize = Read32(data + 14);
    // The size check above guarantees at least 18 bytes, so this subtraction cannot wrap.
    if (headerSize < kCoreHeaderSize || headerSize > size - kFileHeaderSize) return EDecodeResult::Invalid;
    const uint8_t* header = data + kFileHeaderSize;

    int64_t width = 0, height = 0;
    int bitsPerPixel = 0;
    uint32_t compression = kCompressionNone;
    uint32_t colorsUsed = 0;
    size_t paletteEntrySize = 4;
    uint32_t masks[4] = {0, 0, 0, 0};
    size_t tableStart = kFileHeaderSize + headerSize; // palette or bit-field masks
    // The short header stores unsigned 16-bit sizes, so such an image is never top-down, and its
    // palette entries have three bytes.
    if (headerSize == kCoreHeaderSize) {
        width = Read16(header + 4);
        height = Read16(header + 6);
        bitsPerPixel = Read16(header + 10);
        paletteEntrySize = 3;
    } else {
        if (headerSize < kInfoHeaderSize) return EDecodeResult::Invalid;
        width = int32_t(Read32(header + 4));
        height = int32_t(Read32(header + 8));
        bitsPerPixel = Read16(header + 14);
        compression = Read32(header + 16);
        colorsUsed = Read32(header + 32);
        if (compression == kCompressionBitFields || compression == kCompressionAlphaBitFields) {
            const int count = (compression == kCompressionAlphaBitFields || headerSize >= 56) ? 4 : 3;
            if (headerSize >= 52) {
                // A 52-byte header has room for three masks: the fourth would end at byte 56, so
                // the loop stops and alpha stays zero, which decodes as opaque.
                for (int i = 0; i < count && 40 + 4 * i + 4 <= int(headerSize); ++i) masks[i] = Read32(header + 40 + 4 * i);
            } else {
                if (tableStart + size_t(count) * 4 > size) return EDecodeResult::Invalid;
                for (int i = 0; i < count; ++i) masks[i] = Read32(data + tableStart + 4 * i);
                tableStart += size_t(count) * 4;
            }
        } else if (compression != kCompressionNone) {
            return EDecodeResult::Invalid;
        }
    }
    const bool topDown = height < 0;
    // In 64 bits even the lowest 32-bit height has a positive counterpart.
    height = std::llabs(height);
    if (width <= 0 || height <= 0) return EDecodeResult::Invalid;
    if (width > kMaxImageSide || height > kMaxImageSide) {
        // The size is passed back without pixels so that the caller can report it.
        image.width = int(width);
        image.height = int(height);
        return EDecodeResult::TooLarge;
    }
    const bool palette = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
    const bool bitFields = compression != kCompressionNone;
    if (!palette && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return EDecodeResult::Invalid;
    if (bitFields && bitsPerPixel != 16 && bitsPerPixel != 32) return EDecodeResult::Invalid;
    // Plain 16-bit pixels have five bits per channel; giving them masks lets them share the
    // bit-field path below.
    if (!bitFields && bitsPerPixel == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }

    // Palette entries are B, G, R(, unused).
    uint8_t colors[256][3] = {};
    if (palette) {
        // Zero means a full table, such as 16 entries at 4 bits. Indices beyond a shorter table
        // find the zeroed entries and come out black.
        size_t count = colorsUsed ? colorsUsed : (size_t(1) << bitsPerPixel);
        if (count > 256) count = 256;
        if (tableStart > size || count * paletteEntrySize > size - tableStart) return EDecodeResult::Invalid;
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < 3; ++c) colors[i][c] = data[tableStart + i * paletteEntrySize + c];
    }

    // Rows are padded to four bytes: 5 pixels at 24 bits fill 15 bytes but take a stride of 16.
    const size_t stride = ((size_t(width) * size_t(bitsPerPixel) + 31) / 32) * 4;
    const size_t rowBytes = (size_t(width) * size_t(bitsPerPixel) + 7) / 8;
    // The last row needs only its own bytes, so a file that ends without the final padding is
    // still accepted.
    if (pixelOffset > size || stride * size_t(height - 1) + rowBytes > size - pixelOffset) return EDecodeResult::Invalid;

    const SChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    image.width = int(width);
    image.height = int(height);
    image.bgra.resize(size_t(width) * size_t(height) * 4);
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* in = data + pixelOffset + stride * size_t(row);
        // A positive height means the bottom row is stored first: with height 3, stored row 0 goes
        // to output row 2.
        const int64_t y = topDown ? row : height - 1 - row;
        uint8_t* out = image.bgra.data() + size_t(y) * size_t(width) * 4;
        for (int64_t x = 0; x < width; ++x, out += 4) {
            if (palette) {
                const size_t bit = size_t(x) * size_t(bitsPerPixel);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const int shift = 8 - bitsPerPixel - int(bit % 8);
                const uint8_t index = uint8_t((in[bit / 8] >> shift) & ((1 << bitsPerPixel) - 1));
                out[0] = colors[index][0];
                out[1] = colors[index][1];
                out[2] = colors[index][2];
                out[3] = 255;
            } else if (bitsPerPixel == 24 || (bitsPerPixel == 32 && !bitFields)) {
                const uint8_t* p = in + size_t(x) * size_t(bitsPerPixel / 8);
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
                // The fourth byte of a plain 32-bit pixel is ignored rather than taken as alpha.
                out[3] = 255;
            } else {
                const uint8_t* p = in + size_t(x) * size_t(bitsPerPixel / 8);
                const uint32_t pixel = bitsPerPixel == 16 ? Read16(p) : Read32(p);
                out[0] = blue.Extract(pixel, 0);
                out[1] = green.Extract(pixel, 0);
                out[2] = red.Extract(pixel, 0);
                out[3] = alpha.Extract(pixel, 255);
            }
        }
    }
    return EDecodeResult::Ok;
}

} // namespace Xal
