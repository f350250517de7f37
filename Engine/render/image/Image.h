#pragma once

#include <cstdint>
#include <vector>

namespace Xal {

// A decoded image: 8-bit B, G, R, A, top row first, no padding.
struct SImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;
};

enum class EDecodeResult {
    Ok,
    NoAlpha,   // a PNG that is plain RGB after expansion (asked to carry alpha)
    TooLarge,  // wider or taller than kMaxImageSide; width and height are filled in
    Invalid,   // not an image of that format, truncated or damaged
};

// Largest image side accepted, in texels. Larger images would need more than 256 MB.
inline constexpr int kMaxImageSide = 8192;

} // namespace Xal
