#pragma once

#include <cstdint>
#include <string>

namespace Xal {

// Writes 8-bit RGBA pixels, top row first, as a PNG file.
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height);

} // namespace Xal
