#pragma once

#include "Engine/scene/Transform.h"
#include "Engine/render/Mesh.h"

#include <array>
#include <vector>

namespace velkar {

// The river's water: a grid of vertices over a rectangle whose every vertex wobbles along
// one slant, in a pattern set by the bitwise exclusive or of its row and column.
class CRiverGrid {
public:
    // Vertices a side may have: at least one cell, and every index of the whole grid fits the
    // renderer's 16-bit indices (256 x 256 = 65536 vertices).
    static constexpr int kMinSide = 2;
    static constexpr int kMaxSide = 256;

    // Lays out columns x rows vertices over (left, top) .. (left + width, top + height),
    // with texture coordinates over uv (u1, v1, u2, v2). Sides are held within the bounds
    // above; the return value says whether they had to be.
    bool Build(float left, float top, float width, float height, int columns, int rows, const std::array<float, 4>& uv);
    // Moves every vertex for the phase and writes the mesh in device coordinates.
    void Deform(float phase, const Xal::Matrix2D& toWorld, float flipY, uint32_t color);

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    const Xal::SMesh& Mesh() const { return mesh; }
    // The offset of vertex (row, column) from its rest position at a phase.
    static std::array<float, 2> Offset(int row, int column, float phase);

private:
    int columns = 0;
    int rows = 0;
    std::vector<std::array<float, 2>> rest;
    std::vector<float> waveOfKey; // the wave's size for each value of row XOR column, this frame
    Xal::SMesh mesh;
};

} // namespace velkar
