#pragma once
// Sprites sorted by the screen tiles they cover, each tile's list in drawing order: what
// the tiled form's shader reads. Rows of tiles run top-down, as the sprites' y does.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glpaths {

class CTileBins {
public:
    CTileBins(int width, int height, int tile);

    void Clear() { entries.clear(); }
    // Sprite index covers side x side pixels from (x, y). Sprites are added in drawing order.
    void Add(uint32_t index, float x, float y, float side);
    // Sorts what was added. Data() then holds Tiles() + 1 starts (offsets into Data(), the
    // last one the end) followed by the lists of sprite indices.
    void Sort();
    const std::vector<uint32_t>& Data() const { return data; }
    // The values of Data() in use after Sort.
    size_t Used() const { return size_t(tiles) + 1 + entries.size(); }
    int Tiles() const { return tiles; }
    int TilesAcross() const { return across; }

private:
    int width, height, tile, across, tiles;
    std::vector<uint64_t> entries; // tile | sprite << 32, in drawing order
    std::vector<uint32_t> data;
};

} // namespace glpaths
