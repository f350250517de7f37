/*
 * Fills a mesh with one single-coloured quad covering the whole texture.
 */
#include "Engine/render/Mesh.h"

#include <iterator>

namespace Xal {

void SetRectangle(SMesh& mesh, float left, float top, float right, float bottom, float flipY, uint32_t color)
{
    // Subtracting from flipY turns y upwards: with flipY 600, top 10 becomes 590.
    mesh.vertices = {
        {left, flipY - top, 0.0f, color, 0.0f, 0.0f},
        {right, flipY - top, 0.0f, color, 1.0f, 0.0f},
        {left, flipY - bottom, 0.0f, color, 0.0f, 1.0f},
        {right, flipY - bottom, 0.0f, color, 1.0f, 1.0f},
    };
    mesh.indices.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
}

} // namespace Xal
