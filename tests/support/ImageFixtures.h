/*
 * Encodes small images into byte vectors entirely in memory. PNG tests describe an image in a
 * layout struct, optionally add a palette, and pass it to EncodePng, which feeds libpng's output
 * to a vector through a callback. The JPEG encoder fills the whole image with one colour, and the
 * BMP encoder writes its headers field by field and appends the rows as given.
 */
#pragma once

// Small images built in code for decoder and texture tests: PNG through libpng, JPEG
// through libjpeg, BMP by hand.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <string>
#include <vector>

namespace fixtures {

// What EncodePng needs to write one image. The samples must fill every row to a whole byte: 5
// pixels of 4-bit grey take 3 bytes.
struct SPngLayout {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> samples;          // packed rows exactly as stored (big-endian 16-bit)
    std::vector<png_color> palette;        // PLTE
    std::vector<uint8_t> transparency;     // tRNS for palette images
    bool greyKey = false;                  // tRNS for grey or RGB images
    png_color_16 key{};
};

// Interlacing, palette and transparency stay at their defaults; set them on the result.
inline SPngLayout Png(int width, int height, int colorType, int bitDepth, std::vector<uint8_t> samples)
{
    SPngLayout layout;
    layout.width = width;
    layout.height = height;
    layout.colorType = colorType;
    layout.bitDepth = bitDepth;
    layout.samples = std::move(samples);
    return layout;
}

// Takes and returns the layout by value, so it can wrap a call to Png. The transparency may be
// shorter than the palette; the remaining entries are opaque.
inline SPngLayout WithPalette(SPngLayout layout, std::vector<png_color> palette, std::vector<uint8_t> transparency = {})
{
    layout.palette = std::move(palette);
    layout.transparency = std::move(transparency);
    return layout;
}

// The io pointer is the output vector that EncodePng hands to png_set_write_fn.
inline void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Given explicitly because libpng would otherwise use its default flush, which treats the io
// pointer as a FILE.
inline void FlushNothing(png_structp) {}

inline std::vector<uint8_t> EncodePng(const SPngLayout& layout)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a layout it rejects yields an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and transparency must be set before png_write_info, which writes them out.
    if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
    if (!layout.transparency.empty())
        png_set_tRNS(png, info, layout.transparency.data(), int(layout.transparency.size()), nullptr);
    if (layout.greyKey) png_set_tRNS(png, info, nullptr, 0, &layout.key);
    png_write_info(png, info);
    // libpng works out the row length from width, channels and depth; the samples must hold at
    // least this many bytes times the height.
    const size_t stride = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(size_t(layout.height));
    for (int y = 0; y < layout.height; ++y) rows[size_t(y)] = const_cast<png_bytep>(layout.samples.data() + stride * size_t(y));
    // Does all the passes of an interlaced image itself, so the rows are given in full either way.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// RGBA image with every pixel given as 0xAARRGGBB.
inline std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint32_t>& argb)
{
    SPngLayout layout;
    layout.width = width;
    layout.height = height;
    // Reorders to the R, G, B, A bytes PNG stores: 0x80FF0000 becomes FF 00 00 80.
    for (uint32_t c : argb) {
        layout.samples.push_back(uint8_t(c >> 16));
        layout.samples.push_back(uint8_t(c >> 8));
        layout.samples.push_back(uint8_t(c));
        layout.samples.push_back(uint8_t(c >> 24));
    }
    return EncodePng(layout);
}

// Baseline JPEG of one colour (r, g, b) at the given quality.
inline std::vector<uint8_t> EncodeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, bool progressive = false)
{
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    // Must be in place before jpeg_create_compress. The standard handler ends the process on a
    // fatal error, so there is no failure result.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    // A null buffer of size 0 makes libjpeg allocate the memory, which is freed by hand at the
    // end.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = JDIMENSION(width);
    encoder.image_height = JDIMENSION(height);
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    // Derives its settings from the input colour space, so that has to be set first; quality and
    // progression then adjust the defaults.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 95, TRUE);
    if (progressive) jpeg_simple_progression(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    // One row serves for every scanline, as the image has a single colour.
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[size_t(x) * 3] = r;
        row[size_t(x) * 3 + 1] = g;
        row[size_t(x) * 3 + 2] = b;
    }
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&encoder, &pointer, 1);
    }
    jpeg_finish_compress(&encoder);
    // Buffer and size are final only after jpeg_finish_compress.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&encoder);
    std::free(buffer);
    return out;
}

// Low byte first whatever the host's byte order: 0x0102 is written as 02 01.
inline void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A BMP with a 40-byte header (or the masks after it when bitFields is non-empty).
// rows: stored rows (already padded) in file order; palette: B, G, R, 0 quads.
inline std::vector<uint8_t> EncodeBmp(int width, int height, int bitsPerPixel, const std::vector<uint8_t>& rows,
                                      const std::vector<uint8_t>& palette = {},
                                      const std::vector<uint32_t>& bitFields = {})
{
    std::vector<uint8_t> out;
    const uint32_t tables = uint32_t(palette.size() + bitFields.size() * 4);
    // Where the pixel rows start: 54 bytes of headers plus the tables, so a two-colour palette of
    // 8 bytes gives 62.
    const uint32_t offset = 14 + 40 + tables;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + uint32_t(rows.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, uint32_t(width));
    // A positive height means the bottom row is stored first; a negative one wraps to its two's
    // complement form and means top-down.
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, uint32_t(bitsPerPixel));
    // The compression field: 0 without masks, 6 for four masks, otherwise 3.
    Put32(out, bitFields.empty() ? 0 : (bitFields.size() == 4 ? 6 : 3));
    Put32(out, uint32_t(rows.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, uint32_t(palette.size() / 4));
    Put32(out, 0);
    // Masks, palette and rows must follow in this order to match the offset written above.
    for (uint32_t mask : bitFields) Put32(out, mask);
    out.insert(out.end(), palette.begin(), palette.end());
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

} // namespace fixtures
