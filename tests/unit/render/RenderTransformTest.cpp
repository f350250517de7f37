/*
 * Checks where logical coordinates end up in the window and how a line segment becomes a quad.
 * ToPixel follows a point through the vertical flip and the renderer's transform to a window
 * pixel, which the tests compare with positions worked out by hand. InitDevice fixes the window
 * size and with it the scale, the offset and FlipY(), so it comes before any of these reads. The
 * line test instead inspects the vertices that the null device recorded for the frame.
 */
#include "Engine/render/Render.h"
#include "Engine/render/null/NullGraphicsDevice.h"

#include <gtest/gtest.h>

using namespace Xal;

namespace {

// Logical point -> window pixel through the renderer's flip and transforms.
void ToPixel(const CRender& render, float x, float y, int width, int height, float& px, float& py)
{
    float nx, ny, nz;
    // Logical y grows downwards, so it is subtracted from FlipY() before the transform, as drawn
    // vertices are.
    render.Transform().Apply(x, render.FlipY() - y, 0.0f, nx, ny, nz);
    // Apply gives -1 to 1 across the window. The y axis points up there, hence 1 - ny: ny = 1 is
    // pixel row 0.
    px = (nx + 1.0f) * 0.5f * float(width);
    py = (1.0f - ny) * 0.5f * float(height);
}

} // namespace

TEST(RenderTransform, LogicalPointsLandOnTheWindowPixelsOfTheDisplayFit)
{
    struct {
        int width, height;
        float x, y;     // logical
        float px, py;   // pixel corner it should land on
    } const cases[] = {
        {1024, 768, -512, -384, 0, 0},
        {1024, 768, 512, 384, 1024, 768},
        {1024, 768, 0, 0, 512, 384},
        {2048, 1536, -512, -384, 0, 0},
        // Wide: full design height, extra width at the sides.
        {1920, 1080, 0, 0, 960, 540},
        {1920, 1080, -512, -384, 960 - 512 * 1.40625f, 0},
        // Narrow: design width, bands of 32 pixels above and below.
        {1280, 1024, 0, 0, 640, 512},
        {1280, 1024, -512, -384, 0, 32},
        {1280, 1024, 512, 384, 1280, 992},
    };
    // In these cases the scale is the smaller of width / 1024 and height / 768. At 1920 x 1080 it
    // is 1080 / 768 = 1.40625, so x = -512 lands at 960 - 720 = 240. At 1280 x 1024 it is 1.25:
    // the design height takes 960 pixels, and the remaining 64 are split into two bands of 32.
    for (const auto& c : cases) {
        CRender render;
        render.InitDevice(std::make_shared<CNullGraphicsDevice>(), c.width, c.height);
        float px, py;
        ToPixel(render, c.x, c.y, c.width, c.height, px, py);
        EXPECT_NEAR(px, c.px, 1e-3) << c.width << "x" << c.height << " (" << c.x << ", " << c.y << ")";
        EXPECT_NEAR(py, c.py, 1e-3) << c.width << "x" << c.height << " (" << c.x << ", " << c.y << ")";
    }
}

TEST(RenderTransform, FlipYIsTheDesignHeightLessHalfTheVerticalOffset)
{
    CRender usual, narrow;
    usual.InitDevice(std::make_shared<CNullGraphicsDevice>(), 1024, 768);
    narrow.InitDevice(std::make_shared<CNullGraphicsDevice>(), 1280, 1024); // offset.y = -32
    EXPECT_FLOAT_EQ(usual.FlipY(), 768.0f);
    // 768 - (-32 / 2) = 784.
    EXPECT_FLOAT_EQ(narrow.FlipY(), 784.0f);
}

TEST(RenderLine, TheQuadLiesAcrossTheSegmentAndIsTwiceTheWidthThick)
{
    struct {
        Vector from, to;
        float nx, ny; // expected offset of the first corner, in flipped coordinates
    } const cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 0, -2},   // Δy' = 0, Δx > 0
        {{10, 0, 0}, {0, 0, 0}, 0, 2},    // Δy' = 0, Δx < 0
        {{0, 0, 0}, {0, -10, 0}, 2, 0},   // Δx = 0, Δy' > 0 (up on screen)
        {{0, 0, 0}, {0, 10, 0}, -2, 0},   // Δx = 0, Δy' < 0
        {{0, 0, 0}, {10, -10, 0}, 1.41421356f, -1.41421356f},  // Δy' > 0: (1, -Δx/Δy')
        {{0, 0, 0}, {10, 10, 0}, -1.41421356f, -1.41421356f},  // Δy' < 0: (-1, Δx/Δy')
    };
    // The offset is perpendicular to the segment and as long as the width, 2. For the segment to
    // (10, -10) the flipped direction is (10, 10), the perpendicular is (1, -1), and scaled to
    // length 2 it is (1.414, -1.414).
    for (const auto& c : cases) {
        CRender render;
        auto device = std::make_shared<CNullGraphicsDevice>();
        render.InitDevice(device, 1024, 768);
        render.BeginFrame();
        render.DrawLine(c.from, c.to, 2.0f, Color(0x80FF0000u));
        render.EndFrame();
        // Stops the case here if nothing was drawn, since draws[0] would then be out of range.
        ASSERT_EQ(device->draws.size(), 1u);
        const auto& draw = device->draws[0];
        EXPECT_EQ(draw.texture, nullptr);
        ASSERT_EQ(draw.vertices.size(), 4u);
        // The device receives flipped coordinates, so the end points are flipped before comparing.
        const float y1 = 768.0f - c.from.y, y2 = 768.0f - c.to.y;
        // Corners 0 and 1 lie on either side of the start, 2 and 3 on either side of the end. Each
        // is a full width from the segment, which makes the quad 4 thick here.
        EXPECT_NEAR(draw.vertices[0].x, c.from.x + c.nx, 1e-4);
        EXPECT_NEAR(draw.vertices[0].y, y1 + c.ny, 1e-4);
        EXPECT_NEAR(draw.vertices[1].x, c.from.x - c.nx, 1e-4);
        EXPECT_NEAR(draw.vertices[1].y, y1 - c.ny, 1e-4);
        EXPECT_NEAR(draw.vertices[2].x, c.to.x + c.nx, 1e-4);
        EXPECT_NEAR(draw.vertices[2].y, y2 + c.ny, 1e-4);
        EXPECT_NEAR(draw.vertices[3].x, c.to.x - c.nx, 1e-4);
        EXPECT_NEAR(draw.vertices[3].y, y2 - c.ny, 1e-4);
        // Two triangles sharing the edge between corners 1 and 2.
        EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 3, 2, 1}));
        for (const SVertex& v : draw.vertices) EXPECT_EQ(v.color, 0x80FF0000u);
        EXPECT_FLOAT_EQ(draw.vertices[2].u, 1.0f);
        EXPECT_FLOAT_EQ(draw.vertices[3].v, 1.0f);
    }
}
