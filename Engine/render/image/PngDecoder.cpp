#include "Engine/render/image/PngDecoder.h"

#include <csetjmp>
#include <cstring>
#include <png.h>
#include <zlib.h>

namespace Xal {

namespace {

struct SPngInput {
    const uint8_t* data;
    size_t size;
    size_t position;
};

// No C++ object with a destructor may live in these callbacks: png_error jumps over them.
void ReadBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* input = static_cast<SPngInput*>(png_get_io_ptr(png));
    if (length > input->size - input->position) png_error(png, "truncated");
    std::memcpy(out, input->data + input->position, length);
    input->position += length;
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

uint32_t ReadBigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// True when the file's image data inflates to at least wanted bytes. Only counted, in a
// small buffer: an interlaced image must be held whole while its passes arrive, and this
// is how its size is shown to be real before that memory is taken.
bool ImageDataReaches(std::span<const uint8_t> bytes, uint64_t wanted)
{
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK) return false;
    uint8_t scratch[16384];
    uint64_t produced = 0;
    int status = Z_OK;
    for (size_t at = 8; at + 12 <= bytes.size() && status == Z_OK && produced < wanted;) {
        const uint32_t length = ReadBigEndian32(bytes.data() + at);
        if (length > bytes.size() - at - 12) break;
        const uint8_t* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            stream.next_in = const_cast<uint8_t*>(bytes.data() + at + 8);
            stream.avail_in = length;
            while (stream.avail_in > 0 && status == Z_OK && produced < wanted) {
                stream.next_out = scratch;
                stream.avail_out = sizeof scratch;
                status = inflate(&stream, Z_NO_FLUSH);
                if (status == Z_BUF_ERROR) status = Z_OK; // needs the next chunk
                produced += sizeof scratch - stream.avail_out;
            }
        }
        at += size_t(length) + 12;
    }
    inflateEnd(&stream);
    return produced >= wanted;
}

// Bytes the image data of an interlaced image inflates to: each pass's rows, each with
// its filter byte.
uint64_t InterlacedDataBytes(png_uint_32 width, png_uint_32 height, int bitsPerPixel)
{
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const uint64_t columns = PNG_PASS_COLS(uint64_t(width), pass);
        const uint64_t rows = PNG_PASS_ROWS(uint64_t(height), pass);
        if (columns == 0 || rows == 0) continue;
        total += rows * (1 + (columns * uint64_t(bitsPerPixel) + 7) / 8);
    }
    return total;
}

} // namespace

bool LooksLikePng(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

EDecodeResult DecodePng(std::span<const uint8_t> bytes, SImage& image, bool requireAlpha)
{
    image = {};
    if (!LooksLikePng(bytes)) return EDecodeResult::Invalid;
    SPngInput input{bytes.data(), bytes.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return EDecodeResult::Invalid;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return EDecodeResult::Invalid;
    }
    // Between here and the end only C calls and calls on image (declared outside) run, so
    // the jump back from libpng's error handler skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        image = {};
        return EDecodeResult::Invalid;
    }
    png_set_read_fn(png, &input, ReadBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    if (width > png_uint_32(kMaxImageSide) || height > png_uint_32(kMaxImageSide)) {
        png_destroy_read_struct(&png, &info, nullptr);
        image.width = int(width);
        image.height = int(height);
        return EDecodeResult::TooLarge;
    }
    const int bitsPerPixel = png_get_bit_depth(png, info) * png_get_channels(png, info);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (!hasAlpha && requireAlpha) {
        png_destroy_read_struct(&png, &info, nullptr);
        return EDecodeResult::NoAlpha;
    }
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_strip_16(png);
    png_set_bgr(png);
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t stride = png_get_rowbytes(png, info);
    if (stride != size_t(width) * 4 || width == 0 || height == 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return EDecodeResult::Invalid;
    }
    if (passes > 1 && !ImageDataReaches(bytes, InterlacedDataBytes(width, height, bitsPerPixel))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return EDecodeResult::Invalid;
    }
    if (passes > 1) {
        // Interlaced rows are revisited by every pass: the whole image is needed at once.
        image.bgra.resize(stride * height);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, image.bgra.data() + stride * y, nullptr);
    } else {
        // Grown row by row, so a header that lies about the size costs only what arrives.
        for (png_uint_32 y = 0; y < height; ++y) {
            image.bgra.resize(stride * (y + 1));
            png_read_row(png, image.bgra.data() + stride * y, nullptr);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    image.width = int(width);
    image.height = int(height);
    return EDecodeResult::Ok;
}

} // namespace Xal
