#pragma once

#include <cstdint>
#include <vector>

namespace Xal {

// One vertex as the renderer streams it: position, packed colour, texture coordinates.
// A logical point (x, y) is stored as (x, flipY - y, 0); see CRender::FlipY.
struct SVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t color = 0xFFFFFFFFu; // 0xAARRGGBB
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(SVertex) == 24, "the vertex layout is 24 bytes: three floats, one colour, two floats");

// Vertices and triangles (three 16-bit indices each, relative to the first vertex) that
// a scene object hands to the renderer. The object owns it and keeps it between frames.
struct SMesh {
    std::vector<SVertex> vertices;
    std::vector<uint16_t> indices;

    int VertexCount() const { return int(vertices.size()); }
    int IndexCount() const { return int(indices.size()); }
    int TriangleCount() const { return int(indices.size() / 3); }
};

// The index order of every sprite: two triangles over four corners.
inline constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 3, 2, 1};

// Makes mesh an axis-aligned rectangle between logical corners (left, top) and
// (right, bottom): corners top-left, top-right, bottom-left, bottom-right with texture
// coordinates (0,0), (1,0), (0,1), (1,1), all of one colour.
void SetRectangle(SMesh& mesh, float left, float top, float right, float bottom, float flipY, uint32_t color);

} // namespace Xal
