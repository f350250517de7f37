#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// 8-bit RGBA pixels, top row first, straight (not premultiplied) alpha.
struct SImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    SImage() = default;
    SImage(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* At(int x, int y) { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* At(int x, int y) const { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

// Reads any PNG libpng understands and expands it to 8-bit RGBA. False with a message in
// `error` when the file is missing or not a PNG.
bool ReadPng(const std::string& path, SImage& image, std::string& error);

// Writes RGBA with no time stamp or other chunk that could vary between runs, so the same
// pixels always give the same bytes.
bool WritePng(const std::string& path, const SImage& image, std::string& error);

} // namespace content
