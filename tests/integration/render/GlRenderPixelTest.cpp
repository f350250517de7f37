/*
 * Draws plain shapes into a test window and reads single pixels back, to pin down the renderer's
 * coordinates, blending, texture upload, band clipping, line thickness and screenshots. Logical
 * coordinates start at the centre with y downwards, and a 1024 x 768 window shows -512 to 512 by
 * -384 to 384, one unit for each pixel. Pixels are read after Flush(true) and before EndFrame.
 * Tests that need OpenGL are skipped without a context; the last one checks that the renderer
 * stays idle when it has no device.
 */
#include "Engine/render/image/PngDecoder.h"
#include "tests/integration/render/GlTestWindow.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace Xal;
using fixtures::CGlTestWindow;
using fixtures::ColourDistance;

namespace {

// The mesh is built for the given renderer, because FlipY decides which way up it is.
SMesh Rect(const CRender& render, float left, float top, float right, float bottom, uint32_t color)
{
    SMesh mesh;
    SetRectangle(mesh, left, top, right, bottom, render.FlipY(), color);
    return mesh;
}

// A colour as the pixel reads back: opaque, so the comparison is on the three channels.
constexpr uint32_t kBlack = 0xFF000000u;

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would go on.
#define REQUIRE_GL(window) \
    if (!(window).ready) GTEST_SKIP() << "no OpenGL 3.3 context on the offscreen driver"

} // namespace

TEST(GlRender, LogicalCornersLandOnTheCornerPixels)
{
    CGlTestWindow w(1024, 768);
    REQUIRE_GL(w);
    w.render.BeginFrame();
    // One unit square: -512 + 512 = 0 and -384 + 384 = 0, so it covers pixel (0, 0) alone. The
    // black neighbours checked below show that it is neither shifted nor spread.
    w.render.DrawMesh(nullptr, Rect(w.render, -512, -384, -511, -383, 0xFFFF0000u));
    w.render.DrawMesh(nullptr, Rect(w.render, 511, 383, 512, 384, 0xFF00FF00u));
    w.render.Flush(true);
    EXPECT_EQ(w.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(w.Pixel(1, 0), kBlack);
    EXPECT_EQ(w.Pixel(0, 1), kBlack);
    EXPECT_EQ(w.Pixel(1023, 767), 0xFF00FF00u);
    EXPECT_EQ(w.Pixel(1022, 767), kBlack);
    EXPECT_EQ(w.Pixel(1023, 766), kBlack);
    w.render.EndFrame();
}

TEST(GlRender, BlendKindsMixWithWhatIsBelow)
{
    // An alpha of 0x80 is 128 / 255, about one half. For kind 3 red becomes 128 and blue 255 x 127
    // / 255 = 127, which is 0x80 and 0x7F. For kind 0 red becomes 200 x 128 / 255 = 100, or 0x64,
    // and blue keeps its 200.
    struct {
        int kind;
        uint32_t below, above, expected;
    } const cases[] = {
        {3, 0xFF0000FFu, 0x80FF0000u, 0xFF80007Fu},  // source alpha over
        {0, 0xFF0000C8u, 0x80C80000u, 0xFF6400C8u},  // additive: source x alpha + below
        {1, 0xFF0000C8u, 0xFFFF8000u, 0xFFFF80C8u},  // screen-like: source x (1 - below) + below
        {9, 0xFF0000C8u, 0x80C80000u, 0xFF6400C8u},  // unknown after additive: still additive
    };
    for (const auto& c : cases) {
        // A new window for each case, so no blend state is carried over from the one before.
        CGlTestWindow w(64, 64);
        REQUIRE_GL(w);
        w.render.BeginFrame();
        // The lower colour is opaque, so with this kind it simply replaces the black.
        w.render.SetBlendMode(3);
        w.render.DrawMesh(nullptr, Rect(w.render, -100, -100, 100, 100, c.below));
        // Makes additive the current kind first, so the unknown kind has something to leave
        // unchanged.
        if (c.kind == 9) w.render.SetBlendMode(0);
        w.render.SetBlendMode(c.kind);
        w.render.DrawMesh(nullptr, Rect(w.render, -100, -100, 100, 100, c.above));
        w.render.Flush(true);
        EXPECT_LE(ColourDistance(w.Pixel(32, 32), c.expected), 2) << c.kind << ": " << std::hex << w.Pixel(32, 32);
        w.render.EndFrame();
    }
}

TEST(GlRender, TexturesAreModulatedByTheVertexColourAndUploadedAgainWhenChanged)
{
    CGlTestWindow w(64, 64);
    REQUIRE_GL(w);
    // 2 x 2 of one colour, so filtering cannot change it: B, G, R, A = 50, 100, 200, 255.
    CTexture texture(2, 2, std::vector<uint8_t>(16));
    for (int i = 0; i < 4; ++i) {
        texture.EditPixels()[size_t(i) * 4 + 0] = 50;
        texture.EditPixels()[size_t(i) * 4 + 1] = 100;
        texture.EditPixels()[size_t(i) * 4 + 2] = 200;
        texture.EditPixels()[size_t(i) * 4 + 3] = 255;
    }
    w.render.BeginFrame();
    w.render.DrawMesh(&texture, Rect(w.render, -100, -100, 100, 100, 0xFF808080u));
    w.render.Flush(true);
    // Each channel is multiplied by 128 / 255: red 200 gives 100 (0x64), green 100 gives 50
    // (0x32), blue 50 gives 25 (0x19).
    EXPECT_LE(ColourDistance(w.Pixel(32, 32), 0xFF643219u), 2) << std::hex << w.Pixel(32, 32);
    w.render.EndFrame();

    // The size changes along with the colour, so the new upload has to cope with both. The bytes
    // are in B, G, R, A order.
    texture.Replace(1, 1, {255, 0, 0, 255}); // blue
    w.Forget();
    w.render.BeginFrame();
    w.render.DrawMesh(&texture, Rect(w.render, -100, -100, 100, 100, 0xFFFFFFFFu));
    w.render.Flush(true);
    // White leaves the texture's colour as it is, so no rounding tolerance is needed.
    EXPECT_EQ(w.Pixel(32, 32), 0xFF0000FFu);
    w.render.EndFrame();
}

TEST(GlRender, TheDesignBandClipsTheSceneOnWideAndNarrowWindows)
{
    // In the wide case a unit is 900 / 768 = 1.17 pixels, so the band runs from about 1.17 to
    // 898.83. Rows 1 and 898 are only partly covered and are not checked. In the narrow case it
    // runs from 129 to 895.
    struct {
        int width, height;
        struct {
            int x, y;
            bool drawn;
        } pixels[6];
    } const cases[] = {
        // 1024 x 768: one logical unit at the top and bottom stays outside the band.
        {1024, 768, {{512, 0, false}, {512, 1, true}, {512, 766, true}, {512, 767, false}, {0, 384, true}, {1023, 384, true}}},
        // Wide: the full height less a unit each edge, and the whole width.
        {1600, 900, {{800, 0, false}, {800, 2, true}, {800, 897, true}, {800, 899, false}, {0, 450, true}, {1599, 450, true}}},
        // Narrow: bands of 128 pixels above and below the design area.
        {1024, 1024, {{512, 127, false}, {512, 129, true}, {512, 894, true}, {512, 896, false}, {0, 512, true}, {1023, 512, true}}},
    };
    for (const auto& c : cases) {
        CGlTestWindow w(c.width, c.height);
        REQUIRE_GL(w);
        SMesh quad;
        w.render.BeginFrame();
        w.render.Flush(true);
        w.render.BeginDesignBand(quad, float(c.width), 768.0f - 2.0f);
        // Larger than any of the windows, so a black pixel can only come from the band's clipping.
        w.render.DrawMesh(nullptr, Rect(w.render, -5000, -5000, 5000, 5000, 0xFFFFFFFFu));
        // Flushed while the band is still open, so the rectangle is drawn under its clipping.
        w.render.Flush(true);
        w.render.EndDesignBand();
        w.render.Flush(true);
        for (const auto& p : c.pixels)
            EXPECT_EQ(w.Pixel(p.x, p.y), p.drawn ? 0xFFFFFFFFu : kBlack) << c.width << "x" << c.height << " at " << p.x << "," << p.y;
        w.render.EndFrame();
    }
}

TEST(GlRender, LinesAreTwiceTheirWidthThick)
{
    CGlTestWindow w(1024, 768);
    REQUIRE_GL(w);
    w.render.BeginFrame();
    // A width of 2 reaches 2 units to each side of y = 0, which is 382 to 386 and fills the four
    // rows 382 to 385. Along x the line runs from 412 to 612, so column 611 is its last.
    w.render.DrawLine({-100, 0, 0}, {100, 0, 0}, 2.0f, Color(0xFF00FF00u));
    w.render.Flush(true);
    EXPECT_EQ(w.Pixel(512, 381), kBlack);
    EXPECT_EQ(w.Pixel(512, 382), 0xFF00FF00u);
    EXPECT_EQ(w.Pixel(512, 385), 0xFF00FF00u);
    EXPECT_EQ(w.Pixel(512, 386), kBlack);
    EXPECT_EQ(w.Pixel(411, 384), kBlack);
    EXPECT_EQ(w.Pixel(412, 384), 0xFF00FF00u);
    EXPECT_EQ(w.Pixel(611, 384), 0xFF00FF00u);
    EXPECT_EQ(w.Pixel(612, 384), kBlack);
    w.render.EndFrame();
}

TEST(GlRender, ScreenshotsAreWrittenTopRowFirst)
{
    CGlTestWindow w(64, 48);
    REQUIRE_GL(w);
    const std::string path = testing::TempDir() + "xal_render_shot.png";
    // A picture left by an earlier run must not be taken for the new one.
    std::filesystem::remove(path);
    w.render.BeginFrame();
    // A unit is 1/16 pixel here, so the 12 units cover 0.75 pixel. That includes the centre of the
    // first pixel and of no other.
    w.render.DrawMesh(nullptr, Rect(w.render, -512, -384, -500, -372, 0xFFFF0000u)); // top-left corner
    w.render.RequestScreenshot(path);
    w.render.EndFrame();
    ASSERT_TRUE(w.render.LastScreenshotSaved());
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SImage image;
    ASSERT_EQ(DecodePng(bytes, image), EDecodeResult::Ok);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    // Byte 2 of a pixel is red. With the rows upside down the red pixel would be at the bottom
    // left and this byte would be 0.
    EXPECT_EQ(image.bgra[2], 255); // red, top left
    EXPECT_EQ(image.bgra[3], 255);
    EXPECT_EQ(image.bgra[image.bgra.size() - 2], 0); // black, bottom right
    std::filesystem::remove(path);
}

TEST(GlRender, AWindowWithoutOpenGlGivesNoDeviceAndDrawingDoesNothing)
{
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before SDL starts its video part.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    // Created without the OpenGL flag, so no context can be made for it.
    SDL_Window* window = SDL_CreateWindow("no gl", 0, 0, 64, 64, 0);
    ASSERT_NE(window, nullptr);
    {
        // The inner block destroys the renderer before its window.
        CRender render;
        EXPECT_FALSE(render.InitDevice(window, 64, 64, false));
        EXPECT_FALSE(render.HasDevice());
        CTexture texture(1, 1, {0, 0, 0, 255});
        render.BeginFrame();
        render.DrawMesh(&texture, Rect(render, 0, 0, 1, 1, 0xFFFFFFFFu));
        render.RequestScreenshot(testing::TempDir() + "xal_render_nothing.png");
        render.EndFrame();
        EXPECT_FALSE(render.LastScreenshotSaved());
        EXPECT_EQ(render.DrawCallsLastFrame(), 0);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
