#pragma once

#include <cstdint>
#include <filesystem>
#include <png.h>
#include <vector>

namespace testsupport {

// A screenshot read back as RGBA.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Logical point (origin at the centre of a 1024 x 768 window) -> pixel.
    const uint8_t* At(int x, int y) const { return rgba.data() + (size_t(y + 384) * size_t(width) + size_t(x + 512)) * 4; }
};

// One pixel's colour.
struct SRgb {
    int r, g, b;
};

// The colour at a window pixel (origin at the top-left corner of the 1024 x 768 window).
inline SRgb PixelAt(const Image& image, int x, int y)
{
    const uint8_t* p = image.At(x - 512, y - 384);
    return {p[0], p[1], p[2]};
}

// The gold of the game's stars.
inline bool IsGold(const SRgb& c) { return c.r > 200 && c.g > 140 && c.b < 140 && c.r > c.b + 90; }

inline Image ReadPng(const std::filesystem::path& path)
{
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    png.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        image.width = int(png.width);
        image.height = int(png.height);
    }
    return image;
}

} // namespace testsupport
