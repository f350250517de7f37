/*
 * Measures two RGBA frames pixel by pixel, judging each by its worst colour channel.
 */
#include "bench/glpaths/Check.h"

#include <algorithm>
#include <cstdlib>

namespace glpaths {

SPixelDiff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance)
{
    SPixelDiff diff;
    // Unequal sizes skip the comparison and count every pixel of the larger frame as different.
    if (a.size() != b.size()) {
        diff.pixels = int(std::max(a.size(), b.size()) / 4);
        diff.maxDiff = 255;
        return diff;
    }
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        diff.maxDiff = std::max(diff.maxDiff, worst);
        // With tolerance 2, a worst difference of 2 adds to touched only, and 3 adds to pixels
        // too.
        if (worst > 0) ++diff.touched;
        if (worst > tolerance) ++diff.pixels;
    }
    return diff;
}

int LitPixels(const std::vector<uint8_t>& rgba)
{
    int lit = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] || rgba[i + 1] || rgba[i + 2]) ++lit;
    return lit;
}

} // namespace glpaths
