/*
 * Draws one frame for each of several window sizes on a device that records calls, then compares
 * the recorded quad, stencil states and counters with the expected ones. With no scene loaded, the
 * quad that marks the design band is the only draw.
 */
#include "Engine/core/Engine.h"
#include "Engine/render/null/NullGraphicsDevice.h"

#include <gtest/gtest.h>

using namespace Xal;

TEST(EngineDraw, TheFrameWritesTheDesignBandIntoTheStencilAndDrawsTheSceneInsideIt)
{
    struct {
        float width, height;
        float bandWidth; // logical units
    } const windows[] = {
        {1024, 768, 1024},
        {1920, 1080, 1920},
        {1280, 1024, 1280},
        {800, 600, 1024}, // a unit is under a pixel: the band still spans the window
    };
    for (const auto& window : windows) {
        CEngine engine;
        auto device = std::make_shared<CNullGraphicsDevice>();
        engine.FitToPhysical({window.width, window.height, 0});
        engine.render.InitDevice(device, int(window.width), int(window.height));
        engine.Draw();

        ASSERT_EQ(device->draws.size(), 1u) << window.width; // the stencil quad; no scene yet
        const auto& quad = device->draws[0];
        // Never makes each pixel of the quad fail, so no colour is written, and the Replace on
        // failure stores 2 wherever the quad lies.
        EXPECT_EQ(quad.stencil, (SStencilState{true, EStencilFunction::Never, 2, EStencilFailure::Replace}));
        ASSERT_EQ(quad.vertices.size(), 4u);
        const float flipY = engine.render.FlipY();
        // The band is centred on x = 0: a width of 1920 runs from -960 to 960.
        EXPECT_FLOAT_EQ(quad.vertices[0].x, -window.bandWidth / 2);
        EXPECT_FLOAT_EQ(quad.vertices[3].x, window.bandWidth / 2);
        // The half height is 383, one unit inside the 384 of a 768 unit high design area.
        EXPECT_FLOAT_EQ(quad.vertices[0].y, flipY + 383.0f);
        EXPECT_FLOAT_EQ(quad.vertices[3].y, flipY - 383.0f);
        EXPECT_EQ(quad.vertices[0].color, 0xFF000000u);

        EXPECT_EQ(device->stencilClears, (std::vector<uint8_t>{0}));
        ASSERT_GE(device->stencilStates.size(), 3u);
        const size_t n = device->stencilStates.size();
        // Less passes where 1 is below the stored value: inside the band 1 < 2 holds, outside it
        // the cleared 0 fails. The states are counted from the end, so earlier changes do not
        // matter.
        EXPECT_EQ(device->stencilStates[n - 2], (SStencilState{true, EStencilFunction::Less, 1, EStencilFailure::Replace}));
        EXPECT_FALSE(device->stencilStates[n - 1].enabled); // disabled before present
        EXPECT_EQ(device->presents, 1);
        EXPECT_EQ(engine.render.DrawCallsLastFrame(), 1);
        EXPECT_EQ(engine.render.TrianglesLastFrame(), 2);
    }
}
