#pragma once
// Comparing two read-back frames of the same size.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glpaths {

struct SPixelDiff {
    int pixels = 0;  // pixels with a channel further apart than the tolerance
    int touched = 0; // pixels with any difference
    int maxDiff = 0; // the largest channel difference
};

// rgba holds 4 bytes a pixel; the alpha channel is ignored (the window shows none).
SPixelDiff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance);
// Pixels not black: that the frame shows something at all.
int LitPixels(const std::vector<uint8_t>& rgba);

} // namespace glpaths
