/*
 * Wobbles a textured rectangle by moving the vertices of a fixed triangle grid. Build lays out
 * rest positions, texture coordinates and indices once, and Deform then rewrites positions and
 * colour from that rest layout, so the offsets do not add up from call to call. Before Build both
 * sides are 0 and Deform changes nothing. Offset gives the same displacement for a single vertex
 * without needing a grid.
 */
#include "Game/level/decor/RiverGrid.h"

#include <algorithm>
#include <cmath>

namespace velkar {

namespace {

// The slant every vertex moves along, in radians, and the size and pace of the wave.
constexpr float kSlant = 5.061455f;
constexpr float kWave = 0.99f * 1.2f;
constexpr float kKeyStep = 5.0f;
constexpr float kPhasePace = 2.89f;

float WaveAt(int key, float phase) { return kWave * std::cos(kKeyStep * float(key) + kPhasePace * phase); }

// The smallest power of two above every value of row XOR column.
int KeyCount(int columns, int rows)
{
    // The larger side alone is too small: with 5 columns and 3 rows, column 4 XOR row 2 is 6, so
    // the table needs 8 entries.
    int count = 1;
    while (count < std::max(columns, rows)) count *= 2;
    return count;
}

} // namespace

std::array<float, 2> CRiverGrid::Offset(int row, int column, float phase)
{
    const float f = WaveAt(row ^ column, phase);
    // At full swing f is 1.188, which moves a vertex by about (0.41, -1.12).
    return {f * std::cos(kSlant), f * std::sin(kSlant)};
}

bool CRiverGrid::Build(float left, float top, float width, float height, int wantedColumns, int wantedRows,
                       const std::array<float, 4>& uv)
{
    // At least 2 vertices a side keeps the divisions by columns - 1 and rows - 1 below from
    // dividing by zero.
    columns = std::clamp(wantedColumns, kMinSide, kMaxSide);
    rows = std::clamp(wantedRows, kMinSide, kMaxSide);
    const size_t count = size_t(columns) * size_t(rows);
    rest.resize(count);
    mesh.vertices.assign(count, {});
    mesh.indices.clear();
    mesh.indices.reserve(size_t(columns - 1) * size_t(rows - 1) * 6);
    const float stepX = width / float(columns - 1);
    const float stepY = height / float(rows - 1);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const size_t at = size_t(i) * size_t(columns) + size_t(j);
            rest[at] = {left + stepX * float(j), top + stepY * float(i)};
            const float s = float(j) / float(columns - 1);
            const float t = float(i) / float(rows - 1);
            mesh.vertices[at].u = uv[0] + (uv[2] - uv[0]) * s;
            mesh.vertices[at].v = uv[1] + (uv[3] - uv[1]) * t;
        }
    }
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j + 1 < columns; ++j) {
            const auto topLeft = uint16_t(i * columns + j);
            const auto topRight = uint16_t(topLeft + 1);
            const auto bottomLeft = uint16_t(topLeft + columns);
            const auto bottomRight = uint16_t(bottomLeft + 1);
            // Both triangles share the topRight-bottomLeft diagonal and wind the same way. With 3
            // columns the first cell gives 0, 1, 3 and 4, 3, 1.
            mesh.indices.insert(mesh.indices.end(), {topLeft, topRight, bottomLeft, bottomRight, bottomLeft, topRight});
        }
    }
    waveOfKey.assign(size_t(KeyCount(columns, rows)), 0.0f);
    // True when both sides were taken as asked; 300 columns become 256 and give false.
    return columns == wantedColumns && rows == wantedRows;
}

void CRiverGrid::Deform(float phase, const Xal::Matrix2D& toWorld, float flipY, uint32_t color)
{
    // One cosine per value of row XOR column instead of one per vertex.
    for (size_t key = 0; key < waveOfKey.size(); ++key) waveOfKey[key] = WaveAt(int(key), phase);
    const float dx = std::cos(kSlant);
    const float dy = std::sin(kSlant);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const size_t at = size_t(i) * size_t(columns) + size_t(j);
            const float f = waveOfKey[size_t(i ^ j)];
            // The offset is added before the transform, so the wobble turns and scales with the
            // object.
            const Xal::Vector p = toWorld.Apply({rest[at][0] + f * dx, rest[at][1] + f * dy, 0.0f});
            Xal::SVertex& vertex = mesh.vertices[at];
            vertex.x = p.x;
            // Mirrors the vertical axis: with flipY 600, a y of 100 becomes 500.
            vertex.y = flipY - p.y;
            vertex.z = 0.0f;
            vertex.color = color;
        }
    }
}

} // namespace velkar
