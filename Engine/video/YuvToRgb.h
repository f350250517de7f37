#pragma once

#include <cstddef>
#include <cstdint>

namespace Xal {

// One Y'CbCr plane as a decoder hands it out.
struct SYuvPlane {
    const uint8_t* data = nullptr;
    int stride = 0;
};

// Converts the width x height picture at (left, top) of a studio-range BT.601 Y'CbCr
// frame into tightly packed R, G, B rows. chromaShiftX/Y are 1 where the chroma planes
// are subsampled by two in that direction (4:2:0 has both, 4:4:4 neither).
void YuvToRgb(const SYuvPlane planes[3], int chromaShiftX, int chromaShiftY, int left, int top, int width, int height,
              uint8_t* rgb);

} // namespace Xal
