/*
 * Follows a texture's pixels between three places: the image file, main memory and the device's
 * copy. A small picture is loaded through the resource manager from files held in memory, then
 * bound or drawn on null devices that count their uploads. Pixels that can be decoded again from
 * the file are freed after an upload or after some idle passes, and come back when a device needs
 * them. Pixels that were edited or made in memory have no such source and have to stay.
 */
#include "Engine/render/Render.h"
#include "Engine/core/Engine.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/render/TextureManager.h"
#include "Engine/render/TextureResource.h"
#include "Engine/render/null/NullGraphicsDevice.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

using namespace Xal;

namespace {

// 3 x 1: transparent, half-transparent red, opaque blue.
const std::vector<uint32_t> kArgb = {0x00FFFFFF, 0x80FF0000, 0xFF0000FF};
// The same three texels as bytes in the order blue, green, red, alpha: 0x80FF0000 becomes 0, 0,
// 255, 128.
const std::vector<uint8_t> kBgra = {255, 255, 255, 0, 0, 0, 255, 128, 255, 0, 0, 255};

// Loads the picture and holds it for the length of a test. The resource manager refers to files,
// which is declared before it and so outlives it, and the destructor releases the image while the
// manager still exists.
struct SLoaded {
    CEngine engine;
    fixtures::CMemoryFileSystem files;
    std::unique_ptr<CResourceManager> resources;
    CTextureResource* image = nullptr;

    SLoaded()
    {
        engine.textures->Init();
        files.Add("images/a.png", fixtures::EncodeRgbaPng(3, 1, kArgb));
        resources = std::make_unique<CResourceManager>(files, nullptr);
        image = dynamic_cast<CTextureResource*>(resources->Get("images/a.png"));
    }
    ~SLoaded() { resources->Release(image); }
    CTexture& Texture() { return *image->texture; }
};

} // namespace

TEST(TextureFile, PixelsAreFreedAfterUploadAndComeBackForANewDevice)
{
    SLoaded loaded;
    ASSERT_NE(loaded.image, nullptr);
    CTexture& texture = loaded.Texture();
    EXPECT_TRUE(texture.FileBacked());
    EXPECT_EQ(texture.Pixels(), kBgra); // decoded at load: the first draw needs no decode

    CNullGraphicsDevice first;
    first.BindTexture(&texture);
    EXPECT_EQ(first.uploads, 1);
    EXPECT_TRUE(texture.Pixels().empty());
    // The area includes both ends, x from -1 to 3, which gives five answers. Outside the picture
    // and on the clear texel they are 0, and the half-transparent texel counts as 1. The mask can
    // be read although the pixels are gone.
    EXPECT_EQ(ReadAlphaMask(&texture, {-1, 0, 3, 0}), (std::vector<uint8_t>{0, 0, 1, 1, 0}));

    CNullGraphicsDevice second; // a device reset or a new context
    // The second device has no copy, so the bytes are decoded again, uploaded and freed once more.
    second.BindTexture(&texture);
    EXPECT_EQ(second.uploads, 1);
    EXPECT_NE(texture.device.handle, 0u);
    EXPECT_TRUE(texture.Pixels().empty());
    texture.LoadPixels();
    EXPECT_EQ(texture.Pixels(), kBgra);
}

TEST(TextureFile, UndrawnPixelsAreFreedAfterTheIdlePasses)
{
    SLoaded loaded;
    ASSERT_NE(loaded.image, nullptr);
    // The limit is two passes, so the first leaves the pixels and the second frees them.
    DropIdlePixels(*loaded.resources, 2);
    EXPECT_FALSE(loaded.Texture().Pixels().empty());
    DropIdlePixels(*loaded.resources, 2);
    EXPECT_TRUE(loaded.Texture().Pixels().empty());
}

TEST(TextureFile, DeviceCopiesLeftUndrawnAreFreedAndMadeAgainOnTheNextDraw)
{
    SLoaded loaded;
    ASSERT_NE(loaded.image, nullptr);
    CTexture& texture = loaded.Texture();
    CRender render;
    auto device = std::make_shared<CNullGraphicsDevice>();
    render.InitDevice(device, 64, 64);
    SMesh quad;
    SetRectangle(quad, 0, 0, 3, 1, render.FlipY(), 0xFFFFFFFFu);
    const auto drawFrame = [&] {
        render.BeginFrame();
        render.DrawMesh(&texture, quad);
        render.EndFrame();
    };
    drawFrame();
    ASSERT_NE(texture.device.handle, 0u);
    EXPECT_EQ(device->uploads, 1);
    // Drawn between the looks: kept however many looks pass.
    for (int i = 0; i < 5; ++i) {
        // The 2 is the limit for pixels in memory and the 3 the limit for the device's copy.
        DropIdlePixels(*loaded.resources, 2, 3);
        drawFrame();
    }
    EXPECT_NE(texture.device.handle, 0u);
    EXPECT_EQ(device->uploads, 1);
    // The first look still sees the last draw; after three more that find it undrawn the
    // copy is freed, then made again from the file by the next draw.
    for (int i = 0; i < 3; ++i) DropIdlePixels(*loaded.resources, 2, 3);
    EXPECT_NE(texture.device.handle, 0u);
    DropIdlePixels(*loaded.resources, 2, 3);
    EXPECT_EQ(texture.device.handle, 0u);
    // The device hands over the freed copy once, which shows that it was told to let it go.
    EXPECT_EQ(device->TakeReleased().size(), 1u);
    drawFrame();
    EXPECT_NE(texture.device.handle, 0u);
    EXPECT_EQ(device->uploads, 2);
    EXPECT_EQ(device->draws.size(), 1u);
}

TEST(TextureFile, EditedTexturesKeepTheirPixels)
{
    SLoaded loaded;
    ASSERT_NE(loaded.image, nullptr);
    CTexture memory(3, 1, kBgra);
    struct {
        const char* name;
        CTexture* texture;
    } const cases[] = {{"made in memory", &memory}, {"file edited", &loaded.Texture()}};
    // Asking for the pixels to edit cuts the tie to the file. Byte 3 is the alpha of the first
    // texel, which was clear.
    loaded.Texture().EditPixels()[3] = 255;
    loaded.Texture().MarkChanged();
    for (const auto& c : cases) {
        CNullGraphicsDevice device;
        device.BindTexture(c.texture);
        DropIdlePixels(*loaded.resources, 1);
        EXPECT_FALSE(c.texture->FileBacked()) << c.name;
        EXPECT_EQ(c.texture->Pixels().size(), kBgra.size()) << c.name;
    }
    // The first texel now counts as covered, so the edit survived the upload and the idle pass and
    // was not replaced by the file's version.
    EXPECT_EQ(ReadAlphaMask(&loaded.Texture(), {0, 0, 0, 0}), (std::vector<uint8_t>{1}));
}

TEST(TextureFile, BytesThatNoLongerDecodeShowThePlaceholder)
{
    SImage image{3, 1, kBgra};
    // The decoder given here refuses everything, but the texture starts with a decoded image, so
    // the first bind works and the second does not.
    CTexture texture({1, 2, 3}, [](std::span<const uint8_t>, SImage&) { return EDecodeResult::Invalid; },
                     std::move(image));
    CNullGraphicsDevice first;
    first.BindTexture(&texture);
    EXPECT_TRUE(texture.Pixels().empty());

    testing::internal::CaptureStdout();
    CNullGraphicsDevice second;
    second.BindTexture(&texture);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Info: A 3 x 1 texture's image no longer decodes; it shows the placeholder\n");
    EXPECT_EQ(texture.Width(), CTextureManager::kPlaceholderSize);
    // The placeholder replaces both size and pixels, and stays in memory after its upload.
    EXPECT_EQ(texture.Pixels(), CTextureManager::PlaceholderPixels());
    EXPECT_EQ(second.uploads, 1);
}
