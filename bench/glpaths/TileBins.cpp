#include "bench/glpaths/TileBins.h"

#include <algorithm>
#include <cmath>

namespace glpaths {

namespace {

int Clamp(int value, int limit) { return std::clamp(value, 0, limit - 1); }

} // namespace

CTileBins::CTileBins(int width, int height, int tile)
    : width(width), height(height), tile(tile), across((width + tile - 1) / tile),
      tiles(across * ((height + tile - 1) / tile))
{
}

void CTileBins::Add(uint32_t index, float x, float y, float side)
{
    // The pixels whose centres the quad covers, as llvmpipe rasterises it here (y down):
    // a centre on the left or bottom edge is in, on the right or top edge out.
    const int x0 = int(std::ceil(x - 0.5f)), x1 = int(std::ceil(x + side - 0.5f)) - 1;
    const int y0 = int(std::floor(y - 0.5f)) + 1, y1 = int(std::floor(y + side - 0.5f));
    if (x1 < 0 || y1 < 0 || x0 >= width || y0 >= height || x1 < x0 || y1 < y0) return;
    const int tx0 = Clamp(x0, width) / tile, tx1 = Clamp(x1, width) / tile;
    const int ty0 = Clamp(y0, height) / tile, ty1 = Clamp(y1, height) / tile;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) entries.push_back(uint32_t(ty * across + tx) | uint64_t(index) << 32);
}

void CTileBins::Sort()
{
    data.resize(Used());
    uint32_t* starts = data.data();
    std::fill(starts, starts + tiles + 1, 0u);
    for (uint64_t entry : entries) ++starts[uint32_t(entry) + 1];
    starts[0] = uint32_t(tiles) + 1;
    for (int t = 1; t <= tiles; ++t) starts[t] += starts[t - 1];
    // starts[tile + 1] is now where the tile's list ends; filled backwards, each list keeps
    // the drawing order and each end moves back onto its tile's start.
    for (size_t e = entries.size(); e-- > 0;) data[--starts[uint32_t(entries[e]) + 1]] = uint32_t(entries[e] >> 32);
    for (int t = 0; t < tiles; ++t) starts[t] = starts[t + 1];
    starts[tiles] = uint32_t(Used());
}

} // namespace glpaths
