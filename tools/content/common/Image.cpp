/*
 * Converts between PNG files and SImage through libpng, which reports errors by jumping back to a
 * setjmp point instead of returning. Both functions therefore follow one pattern: open the file,
 * create the libpng structs, do the work inside the setjmp branch, then destroy the structs on one
 * common path. The file handle closes itself, and a failure gives false with a message in error.
 */
#include "tools/content/common/Image.h"

#include <cstdio>
#include <memory>
#include <png.h>

namespace content {

namespace {

// unique_ptr calls this only for a non-null handle, so a failed fopen needs no special case.
struct SFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, SFileCloser>;

// A decoded image is refused above this size: a corrupt header must not make us
// allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;

} // namespace

bool ReadPng(const std::string& path, SImage& image, std::string& error)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    png_byte signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        error = "not a PNG file: " + path;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // libpng accepts null pointers here, so this covers a failure of either creation call.
        png_destroy_read_struct(&png, &info, nullptr);
        error = "out of memory";
        return false;
    }
    // Volatile because it changes after setjmp; an ordinary local could have an indeterminate
    // value after the jump back. The row table is declared before setjmp too, so a jump does not
    // skip its destructor.
    volatile bool ok = false;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file.get());
        // The signature check has already consumed these 8 bytes from the file.
        png_set_sig_bytes(png, 8);
        png_set_user_limits(png, kMaxSide, kMaxSide);
        png_read_info(png, info);
        // From here the transforms bring every colour type to four 8-bit channels: palette,
        // low-depth grey and transparency chunks are expanded, 16 bits cut to 8, grey made RGB,
        // and opaque alpha added where there is none.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const png_uint_32 w = png_get_image_width(png, info);
        const png_uint_32 h = png_get_image_height(png, info);
        // The row size is only valid after png_read_update_info. The check ensures that libpng
        // writes exactly the four bytes per pixel the SImage rows have room for.
        if (png_get_rowbytes(png, info) != size_t(w) * 4) {
            error = "unsupported PNG layout: " + path;
        } else {
            // The caller's image is replaced before the pixels are decoded, so after a later error
            // it holds partial data and must not be used.
            image = SImage(int(w), int(h));
            rows.resize(h);
            for (png_uint_32 y = 0; y < h; ++y) rows[y] = image.At(0, int(y));
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
            ok = true;
        }
    } else {
        error = "corrupt PNG file: " + path;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

bool WritePng(const std::string& path, const SImage& image, std::string& error)
{
    if (image.width <= 0 || image.height <= 0) {
        error = "empty image for " + path;
        return false;
    }
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;
    // The short circuit keeps png_jmpbuf from being applied to a null struct when creation failed.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file.get());
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y)
            png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
        png_write_end(png, nullptr);
        ok = true;
    } else {
        error = "cannot encode " + path;
    }
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may only fail to reach the disk now, and the closer discards the result of
    // fclose, so the flush is checked here.
    if (ok && std::fflush(file.get()) != 0) {
        error = "cannot write " + path;
        ok = false;
    }
    return ok;
}

} // namespace content
