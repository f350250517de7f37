// A small scene drawn through the whole chain (PNG bytes -> texture manager -> renderer
// -> OpenGL), kept as a screenshot for people to look at: testing::TempDir() +
// "xal_render_demo.png".

#include "Engine/render/TextureManager.h"
#include "Engine/render/TextureResource.h"
#include "tests/integration/render/GlTestWindow.h"
#include "tests/support/ImageFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Xal;

namespace {

// A soft disc: opaque in the middle, fading to transparent at the rim.
std::vector<uint8_t> DiscPng(int size, uint32_t rgb, bool premultiplied = false)
{
    std::vector<uint32_t> argb(size_t(size) * size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = d >= 1.0f ? 0.0f : (d < 0.6f ? 1.0f : (1.0f - d) / 0.4f);
            uint32_t color = rgb;
            if (premultiplied) {
                // Transparent texels carry black, for blend kinds that ignore alpha.
                color = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    color |= uint32_t(float((rgb >> shift) & 0xFF) * a + 0.5f) << shift;
            }
            argb[size_t(y) * size + x] = (uint32_t(a * 255.0f + 0.5f) << 24) | color;
        }
    return fixtures::EncodeRgbaPng(size, size, argb);
}

void Sprite(CRender& render, CTexture* texture, float x, float y, float half, uint32_t color)
{
    SMesh mesh;
    SetRectangle(mesh, x - half, y - half, x + half, y + half, render.FlipY(), color);
    render.DrawMesh(texture, mesh);
}

} // namespace

TEST(GlRenderDemo, TexturedBlendedSpritesInsideTheDesignBand)
{
    // Narrower than 4:3, so the band leaves black stripes above and below.
    fixtures::CGlTestWindow w(800, 800);
    if (!w.ready) GTEST_SKIP() << "no OpenGL 3.3 context on the offscreen driver";
    CTextureManager manager;
    CTextureResource disc;
    disc.name = "images/disc.png";
    disc.data = DiscPng(64, 0xFFA030);
    ASSERT_TRUE(manager.LoadTexture(disc));
    CTextureResource glow;
    glow.name = "images/glow.png";
    glow.data = DiscPng(64, 0x60A0FF, true);
    ASSERT_TRUE(manager.LoadTexture(glow));

    SMesh band;
    w.render.BeginFrame();
    w.render.Flush(true);
    w.render.BeginDesignBand(band, 1024.0f, 766.0f); // the window's width in logical units
    // A backdrop taller than the band: it is cut at the band's edges.
    w.render.SetBlendMode(3);
    Sprite(w.render, nullptr, 0, 0, 600, 0xFF203050u);
    // A row of discs, normal blending, tinted.
    const uint32_t tints[] = {0xFFFFFFFFu, 0xFFFF8080u, 0xFF80FF80u, 0xFF8080FFu, 0x80FFFFFFu};
    for (int i = 0; i < 5; ++i) Sprite(w.render, disc.info.texture, -400.0f + 200.0f * i, -200, 90, tints[i]);
    // The top-left corner of the design area.
    Sprite(w.render, nullptr, -507, -379, 5, 0xFFFFFFFFu);
    // Overlapping additive discs light each other up.
    w.render.SetBlendMode(0);
    for (int i = 0; i < 3; ++i) Sprite(w.render, disc.info.texture, -120.0f + 120.0f * i, 150, 120, 0xC0FFFFFFu);
    // Screen-like blending over the backdrop.
    w.render.SetBlendMode(1);
    Sprite(w.render, glow.info.texture, 350, 250, 100, 0xFFFFFFFFu);
    w.render.SetBlendMode(3);
    // One disc reaching past the bottom edge of the band.
    Sprite(w.render, disc.info.texture, -350, 380, 80, 0xFFFFFFFFu);
    w.render.Flush(true);
    w.render.EndDesignBand();
    w.render.Flush(true);

    // s = 800 / 1024 px per unit; the band spans rows 101.2 .. 698.8.
    const float s = 800.0f / 1024.0f;
    auto px = [&](float logical) { return int(400.0f + logical * s); };
    EXPECT_EQ(w.Pixel(400, 50), 0xFF000000u);                                   // above the band
    EXPECT_EQ(w.Pixel(400, 750), 0xFF000000u);                                  // below the band
    EXPECT_LE(fixtures::ColourDistance(w.Pixel(400, 110), 0xFF203050u), 1);      // backdrop
    EXPECT_LE(fixtures::ColourDistance(w.Pixel(px(-400), px(-200)), 0xFFFFA030u), 2);  // plain disc
    EXPECT_LE(fixtures::ColourDistance(w.Pixel(px(-200), px(-200)), 0xFFFF5018u), 2);  // tinted red
    // Additive: where two discs overlap the red channel saturates.
    EXPECT_EQ((w.Pixel(px(-60), px(150)) >> 16) & 0xFF, 0xFFu);
    // The disc past the band's edge is cut off at the band.
    EXPECT_NE(w.Pixel(px(-350), 695), 0xFF000000u);
    EXPECT_EQ(w.Pixel(px(-350), 702), 0xFF000000u);
    EXPECT_EQ(w.Pixel(1, 103), 0xFFFFFFFFu);                                    // top-left corner square
    // Band; backdrop with the corner square; the row with the last disc (neither covers
    // anything drawn between them); additive; screen.
    EXPECT_EQ(w.render.DrawCallsThisFrame(), 5);

    w.render.RequestScreenshot(testing::TempDir() + "xal_render_demo.png");
    w.render.EndFrame();
    EXPECT_TRUE(w.render.LastScreenshotSaved());
}
