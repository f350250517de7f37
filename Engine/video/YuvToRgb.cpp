/*
 * Converts pixel by pixel in integers, looking up chroma by the position in the whole frame rather
 * than in the cut-out, so an odd left or top still meets the right sample.
 */
#include "Engine/video/YuvToRgb.h"

namespace Xal {

namespace {

inline uint8_t Clamp(int v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }

} // namespace

void YuvToRgb(const SYuvPlane planes[3], int chromaShiftX, int chromaShiftY, int left, int top, int width, int height,
              uint8_t* rgb)
{
    // Fixed point (8 fractional bits) of the BT.601 studio-range inverse matrix.
    for (int y = 0; y < height; ++y) {
        const int row = top + y;
        const uint8_t* lumaRow = planes[0].data + std::ptrdiff_t(row) * planes[0].stride;
        const uint8_t* cbRow = planes[1].data + std::ptrdiff_t(row >> chromaShiftY) * planes[1].stride;
        const uint8_t* crRow = planes[2].data + std::ptrdiff_t(row >> chromaShiftY) * planes[2].stride;
        uint8_t* out = rgb + std::ptrdiff_t(y) * width * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            const int column = left + x;
            // The added 128 is one half in this scale and rounds the later shift by 8. With
            // neutral chroma, luma 16 gives 128 >> 8 = 0 and luma 235 gives 65390 >> 8 = 255.
            const int luma = 298 * (lumaRow[column] - 16) + 128;
            const int cb = cbRow[column >> chromaShiftX] - 128;
            const int cr = crRow[column >> chromaShiftX] - 128;
            out[0] = Clamp((luma + 409 * cr) >> 8);
            out[1] = Clamp((luma - 100 * cb - 208 * cr) >> 8);
            out[2] = Clamp((luma + 516 * cb) >> 8);
        }
    }
}

} // namespace Xal
