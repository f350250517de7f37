#pragma once

#include "Engine/render/image/Image.h"

#include <span>

namespace Xal {

// Decodes a baseline or progressive JPEG from memory with libjpeg(-turbo) into opaque
// B, G, R, A pixels. Damage that the library can paper over (missing tail) still gives
// an image, as image viewers show it.
EDecodeResult DecodeJpeg(std::span<const uint8_t> bytes, SImage& image);

bool LooksLikeJpeg(std::span<const uint8_t> bytes);

} // namespace Xal
