/*
 * Checks how raw pixel buffers become BGRA textures, when those texels reach the graphics device,
 * and how an alpha mask is read back. The cases run a real CRender and attach a
 * CNullGraphicsDevice where uploads or released handles are counted. The Create calls fill or
 * replace a unique_ptr passed by the caller, so a test can see from it whether a buffer was
 * accepted. An upload is triggered by drawing between BeginFrame and EndFrame, not by creating the
 * texture.
 */
#include "Engine/render/Render.h"
#include "Engine/render/null/NullGraphicsDevice.h"

#include <gtest/gtest.h>

using namespace Xal;

namespace {

SMesh Sprite()
{
    SMesh mesh;
    // 768 is what FlipY() returns for the 1024 x 768 window used here; the geometry itself is not
    // checked.
    SetRectangle(mesh, 0, 0, 1, 1, 768.0f, 0xFFFFFFFFu);
    return mesh;
}

} // namespace

TEST(RenderPixels, ThreeAndFourBytePixelsBecomeBgra)
{
    CRender render;
    std::unique_ptr<CTexture> target;
    const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
    // Three bytes per pixel, 2 x 1: 10, 20, 30 is stored as 30, 20, 10, and 255 is added because
    // the source has no alpha.
    render.CreateTextureFromPixels(rgb, 3, 2, 1, target);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Pixels(), (std::vector<uint8_t>{30, 20, 10, 255, 60, 50, 40, 255}));

    const uint8_t rgba[] = {1, 2, 3, 4};
    render.CreateTextureFromPixels(rgba, 4, 1, 1, target); // another size: remade
    EXPECT_EQ(target->Width(), 1);
    EXPECT_EQ(target->Pixels(), (std::vector<uint8_t>{3, 2, 1, 4}));
}

TEST(RenderPixels, ShortBuffersAndOddFormatsLeaveTheTargetAlone)
{
    CRender render;
    std::unique_ptr<CTexture> target;
    const uint8_t few[] = {1, 2, 3};
    // A 2 x 2 image needs 12 bytes and gets 3. The next call has enough bytes for its one pixel
    // but asks for 2 bytes per pixel, which is not accepted.
    render.CreateTextureFromPixels(few, 3, 2, 2, target);
    render.CreateTextureFromPixels(few, 2, 1, 1, target);
    render.CreateTextureFromSplitAlpha(few, 2, 2, target);
    EXPECT_FALSE(target);
}

TEST(RenderPixels, SplitAlphaTakesAlphaFromTheRedOfTheRightHalf)
{
    CRender render;
    std::unique_ptr<CTexture> target;
    // Two rows of four pixels: colour in the left two, alpha (red) in the right two.
    const uint8_t frame[] = {
        10, 20, 30, 40, 50, 60, /* alpha */ 200, 0, 0, 7, 9, 9, //
        1, 2, 3, 4, 5, 6, /* alpha */ 0, 1, 1, 255, 0, 0,      //
    };
    // The width passed is that of the whole frame, 4, so the texture is 2 wide. The first texel
    // takes alpha 200 from the third pixel of its row; green and blue of the right half are
    // ignored.
    render.CreateTextureFromSplitAlpha(frame, 4, 2, target);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 2);
    EXPECT_EQ(target->Height(), 2);
    EXPECT_EQ(target->Pixels(), (std::vector<uint8_t>{30, 20, 10, 200, 60, 50, 40, 7, 3, 2, 1, 0, 6, 5, 4, 255}));
}

TEST(RenderPixels, NewFrameContentsAreUploadedOnTheNextBindOnly)
{
    CRender render;
    auto device = std::make_shared<CNullGraphicsDevice>();
    render.InitDevice(device, 1024, 768);
    std::unique_ptr<CTexture> frame;
    const uint8_t pixels[] = {1, 2, 3};
    render.CreateTextureFromPixels(pixels, 3, 1, 1, frame);
    EXPECT_EQ(device->uploads, 0); // nothing reaches the device before drawing
    for (int i = 0; i < 2; ++i) {
        render.BeginFrame();
        render.DrawMesh(frame.get(), Sprite());
        render.EndFrame();
    }
    EXPECT_EQ(device->uploads, 1);
    // The bytes are the same as before, yet one more upload is expected: refilling counts as a
    // change whatever the contents.
    render.CreateTextureFromPixels(pixels, 3, 1, 1, frame);
    render.BeginFrame();
    render.DrawMesh(frame.get(), Sprite());
    render.EndFrame();
    EXPECT_EQ(device->uploads, 2);
}

TEST(RenderPixels, ADeadTextureHandsItsDeviceCopyBackToTheDevice)
{
    CRender render;
    auto device = std::make_shared<CNullGraphicsDevice>();
    render.InitDevice(device, 1024, 768);
    auto texture = std::make_unique<CTexture>(1, 1, std::vector<uint8_t>{0, 0, 0, 255});
    render.BeginFrame();
    render.DrawMesh(texture.get(), Sprite());
    render.EndFrame();
    // Copied out first, because the handle lives in the texture that is destroyed below.
    const uint32_t handle = texture->device.handle;
    ASSERT_NE(handle, 0u);
    texture.reset();
    EXPECT_EQ(device->TakeReleased(), (std::vector<uint32_t>{handle}));
}

TEST(RenderAlphaMask, OnesWhereAlphaIsSetAndZerosOutsideTheTexture)
{
    // 2 x 2: alpha 0, 10 / 255, 0
    CTexture texture(2, 2, {0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 255, 0, 0, 0, 0});
    CRender render;
    // The rectangle is left, top, right, bottom with both ends included, so this one yields four
    // entries, row by row. Alpha 10 counts as set just like 255.
    EXPECT_EQ(render.ReadAlphaMask(&texture, {0, 0, 1, 1}), (std::vector<uint8_t>{0, 1, 1, 0}));
    // A rectangle reaching one texel past every side.
    EXPECT_EQ(render.ReadAlphaMask(&texture, {-1, -1, 2, 2}),
              (std::vector<uint8_t>{0, 0, 0, 0, /**/ 0, 0, 1, 0, /**/ 0, 1, 0, 0, /**/ 0, 0, 0, 0}));
    // A right edge left of the left edge gives an empty mask, while a null texture gives zeros for
    // the full rectangle.
    EXPECT_TRUE(render.ReadAlphaMask(&texture, {1, 1, 0, 0}).empty());
    EXPECT_EQ(render.ReadAlphaMask(nullptr, {0, 0, 1, 0}), (std::vector<uint8_t>{0, 0}));
}
