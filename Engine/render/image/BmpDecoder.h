#pragma once

#include "Engine/render/image/Image.h"

#include <span>

namespace Xal {

// Decodes the uncompressed Windows bitmap formats: 1, 4 and 8 bits with a palette,
// 16, 24 and 32 bits (plain or with bit-field masks), rows bottom-up or top-down.
// Plain 32-bit pixels are opaque (their fourth byte is padding); bit fields with an
// alpha mask carry alpha. Run-length compressed files give Invalid.
EDecodeResult DecodeBmp(std::span<const uint8_t> bytes, SImage& image);

bool LooksLikeBmp(std::span<const uint8_t> bytes);

} // namespace Xal
