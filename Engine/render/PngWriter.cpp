/*
 * Turns a block of RGBA pixels into a PNG file with libpng and tells by its return value whether
 * libpng got through to the end of the image.
 */
#include "Engine/render/PngWriter.h"

#include <cstdio>
#include <png.h>
#include <vector>

namespace Xal {

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // A libpng error inside the block jumps back here with a non-zero value; the block is then
    // skipped, ok stays false and the cleanup below still runs.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, const_cast<png_bytep>(rgba + size_t(y) * size_t(width) * 4));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return ok;
}

} // namespace Xal
