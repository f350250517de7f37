#pragma once

#include "Engine/render/image/Image.h"

#include <span>

namespace Xal {

// Decodes a PNG from memory with libpng: palette and low-bit grey are expanded,
// transparency chunks become alpha, grey becomes RGB, 16-bit samples are reduced to 8,
// and pixels come out in B, G, R, A order. When requireAlpha is set an image that has no
// alpha after this (plain RGB) gives NoAlpha; otherwise it is made opaque.
EDecodeResult DecodePng(std::span<const uint8_t> bytes, SImage& image, bool requireAlpha = true);

// True when bytes begin with the PNG signature.
bool LooksLikePng(std::span<const uint8_t> bytes);

} // namespace Xal
