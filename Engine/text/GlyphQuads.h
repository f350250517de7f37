#pragma once

#include "Engine/core/Types.h"
#include "Engine/render/Mesh.h"
#include "Engine/scene/Transform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Xal {

class CRender;
class CTexture;

// The character quads of a text in one vertex array. Layout places them in the text's own
// frame; drawing moves them into the world only when the frame, the colour or the layout
// changed since the last draw, and hands them to the renderer in one piece.
class CGlyphQuads {
public:
    // A character's box in the text's frame and its texture rectangle.
    struct SQuad {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    };

    void Clear();
    void Add(const SQuad& quad)
    {
        quads.push_back(quad);
        stale = true;
    }
    std::size_t Count() const { return quads.size(); }
    const SQuad& At(std::size_t i) const { return quads[i]; }
    // Corners of quad i under frame: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector, 4> Corners(std::size_t i, const Matrix2D& frame) const;

    void Draw(CRender& render, CTexture* page, const Matrix2D& frame, uint32_t color);

private:
    void Place(const Matrix2D& frame, uint32_t color, float flipY);

    std::vector<SQuad> quads;
    std::vector<SVertex> vertices;
    // What the vertices were placed with; stale after a layout.
    Matrix2D placedFrame;
    uint32_t placedColor = 0;
    float placedFlipY = 0.0f;
    bool stale = true;
};

} // namespace Xal
