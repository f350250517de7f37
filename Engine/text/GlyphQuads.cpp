/*
 * Draws a run of textured quads and keeps their transformed vertices between frames. Draw calls
 * Place only when the quads are stale or the frame, color or flip height differs from the last
 * placement. Code that changes the quads must therefore set stale, or the old vertices are drawn.
 */
#include "Engine/text/GlyphQuads.h"

#include "Engine/render/Render.h"

namespace Xal {

namespace {

// Compares exactly; a tolerance would leave small moves undrawn.
bool SameFrame(const Matrix2D& a, const Matrix2D& b)
{
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

} // namespace

void CGlyphQuads::Clear()
{
    quads.clear();
    stale = true;
}

// Goes around the rectangle, unlike the vertex order in Place, and applies no vertical flip. The
// index is not checked.
std::array<Vector, 4> CGlyphQuads::Corners(size_t i, const Matrix2D& frame) const
{
    const SQuad& q = quads[i];
    return {frame.Apply({q.x, q.y, 0}), frame.Apply({q.x + q.width, q.y, 0}),
            frame.Apply({q.x + q.width, q.y + q.height, 0}), frame.Apply({q.x, q.y + q.height, 0})};
}

void CGlyphQuads::Place(const Matrix2D& frame, uint32_t color, float flipY)
{
    vertices.resize(quads.size() * 4);
    SVertex* out = vertices.data();
    for (const SQuad& q : quads) {
        // Sprite corner order: top-left, top-right, bottom-left, bottom-right.
        const float x0 = frame.a * q.x + frame.c * q.y + frame.tx;
        const float y0 = frame.b * q.x + frame.d * q.y + frame.ty;
        // The edges are transformed once and added to the first corner. With scale 2, a quad 8
        // wide and 6 high gets edges (16, 0) and (0, 12).
        const float wx = frame.a * q.width, wy = frame.b * q.width;
        const float hx = frame.c * q.height, hy = frame.d * q.height;
        out[0] = {x0, flipY - y0, 0.0f, color, q.u0, q.v0};
        out[1] = {x0 + wx, flipY - (y0 + wy), 0.0f, color, q.u1, q.v0};
        out[2] = {x0 + hx, flipY - (y0 + hy), 0.0f, color, q.u0, q.v1};
        out[3] = {x0 + wx + hx, flipY - (y0 + wy + hy), 0.0f, color, q.u1, q.v1};
        out += 4;
    }
    placedFrame = frame;
    placedColor = color;
    placedFlipY = flipY;
    stale = false;
}

void CGlyphQuads::Draw(CRender& render, CTexture* page, const Matrix2D& frame, uint32_t color)
{
    if (quads.empty()) return;
    const float flipY = render.FlipY();
    if (stale || color != placedColor || flipY != placedFlipY || !SameFrame(frame, placedFrame))
        Place(frame, color, flipY);
    render.SetBlendMode(CRender::kBlendNormal);
    render.SetTextureWrap(false);
    render.DrawQuads(page, vertices);
}

} // namespace Xal
