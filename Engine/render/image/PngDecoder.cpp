#include "Engine/render/image/PngDecoder.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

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
