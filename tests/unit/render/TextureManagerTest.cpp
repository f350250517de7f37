/*
 * Checks how image bytes become textures through CTextureManager, along with the placeholder,
 * releasing and alpha masks. Most cases fill a CTextureResource by hand with Load, so they need
 * neither an engine nor files; the last one goes through CResourceManager with an engine and an
 * in-memory file system. Both the name and the bytes of a resource matter: a png name demands an
 * alpha channel, while other names leave the choice to the content. Messages go to stdout, so the
 * tests that check them capture it around the load.
 */
#include "Engine/core/Engine.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/render/TextureManager.h"
#include "Engine/render/TextureResource.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

using namespace Xal;

namespace {

// A resource named like a file, holding bytes, run through the texture manager.
bool Load(CTextureManager& manager, CTextureResource& resource, const std::string& name, std::vector<uint8_t> bytes)
{
    // The name is more than a label: its extension selects the alpha rule, and the size message
    // quotes it.
    resource.name = name;
    resource.data = std::move(bytes);
    return manager.LoadTexture(resource);
}

} // namespace

TEST(TextureManager, PngNeedsAlphaAndFailsSilentlyWithout)
{
    CTextureManager manager;
    // The same 2 x 2 image twice: 12 bytes are three channels per texel, 16 bytes are four.
    const fixtures::SPngLayout rgb = fixtures::Png(2, 2, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(12, 90));
    const fixtures::SPngLayout rgba = fixtures::Png(2, 2, PNG_COLOR_TYPE_RGBA, 8, std::vector<uint8_t>(16, 90));

    CTextureResource withoutAlpha;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Load(manager, withoutAlpha, "images/a.png", fixtures::EncodePng(rgb)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(withoutAlpha.info.texture, nullptr);

    CTextureResource withAlpha;
    ASSERT_TRUE(Load(manager, withAlpha, "images/a.png", fixtures::EncodePng(rgba)));
    EXPECT_EQ(withAlpha.width, 2);
    EXPECT_FLOAT_EQ(withAlpha.info.width, 2.0f);
    ASSERT_NE(withAlpha.info.texture, nullptr);
    // info holds a plain pointer to the texture that the resource owns, so it is good for as long
    // as the resource keeps that texture.
    EXPECT_EQ(withAlpha.info.texture, withAlpha.texture.get());
    EXPECT_TRUE(withAlpha.data.empty()); // the file bytes are freed
}

TEST(TextureManager, OtherExtensionsAreDecodedByContent)
{
    CTextureManager manager;
    // A BMP row is padded to a multiple of four bytes, hence the extra 0 after the three colour
    // bytes.
    const std::vector<uint8_t> bmp = fixtures::EncodeBmp(1, 1, 24, {1, 2, 3, 0});
    const std::vector<uint8_t> jpeg = fixtures::EncodeJpeg(8, 8, 0, 0, 0);
    const fixtures::SPngLayout rgb = fixtures::Png(1, 1, PNG_COLOR_TYPE_RGB, 8, {5, 6, 7});
    struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
    } const cases[] = {
        {"a.bmp", bmp, true},
        {"a.jpg", jpeg, true},
        {"named.jpg", bmp, true},
        {"opaque.jpg", fixtures::EncodePng(rgb), true}, // no alpha rule outside "png"
        {"a.jpg", {'n', 'o', 't'}, false},
        {"a.bmp", std::vector<uint8_t>(bmp.begin(), bmp.begin() + 40), false},
        {"a.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 100), false},
    };
    for (const auto& c : cases) {
        CTextureResource resource;
        // gtest allows one stdout capture at a time, so each pass ends its own before the next
        // begins.
        testing::internal::CaptureStdout();
        EXPECT_EQ(Load(manager, resource, c.name, c.bytes), c.loads) << c.name;
        const std::string out = testing::internal::GetCapturedStdout();
        // A failed decode logs exactly this line and a successful one logs nothing. The png
        // without alpha above differs: it fails with no message.
        EXPECT_EQ(out, c.loads ? "" : "Info: Failed to load texture from memory!\n") << c.name;
    }
}

TEST(TextureManager, ImagesOverTheSizeLimitAreRefusedWithAMessage)
{
    CTextureManager manager;
    std::vector<uint8_t> bmp = fixtures::EncodeBmp(1, 1, 24, {0, 0, 0, 0});
    // The width is stored low byte first from offset 18, so 0x01, 0x40 reads as 0x4001 = 16385.
    // The pixel data still holds a single texel; getting the size message instead of the decode
    // one shows that the dimensions are judged first.
    bmp[18] = 0x01;
    bmp[19] = 0x40; // 16385 wide
    CTextureResource resource;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Load(manager, resource, "big.bmp", bmp));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Info: Image big.bmp is 16385 x 1 texels; images over 8192 texels a side are not loaded\n");
}

TEST(TextureManager, ThePlaceholderIsRedYellowAndBlue)
{
    CTextureManager manager;
    manager.Init();
    const STextureInfo& info = manager.PlaceholderInfo();
    ASSERT_NE(info.texture, nullptr);
    EXPECT_FLOAT_EQ(info.width, 32.0f);
    const std::vector<uint8_t>& p = info.texture->Pixels();
    auto at = [&](int x, int y) {
        // Rows are 32 texels of 4 bytes in B, G, R, A order. Texel (11, 15) starts at (15 * 32 +
        // 11) * 4 = 1964, and its bytes are put together as ARGB to match the table.
        const uint8_t* q = p.data() + (size_t(y) * 32 + x) * 4;
        return uint32_t(q[3]) << 24 | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
    };
    // The texels are picked at the borders: red covers columns 12 to 20, and beside it yellow ends
    // at row 15 and blue begins at row 16.
    struct {
        int x, y;
        uint32_t argb;
    } const texels[] = {
        {0, 0, 0xFFFFFF00}, {11, 15, 0xFFFFFF00}, {12, 0, 0xFFFF0000}, {20, 31, 0xFFFF0000},
        {21, 15, 0xFFFFFF00}, {0, 16, 0xFF0000FF}, {31, 31, 0xFF0000FF}, {16, 20, 0xFFFF0000},
    };
    for (const auto& t : texels) EXPECT_EQ(at(t.x, t.y), t.argb) << t.x << "," << t.y;
    // One resource wraps it, made once.
    CTextureResource* wrapper = manager.PlaceholderResource();
    EXPECT_EQ(wrapper, manager.PlaceholderResource());
    EXPECT_EQ(wrapper->info.texture, info.texture);
    EXPECT_EQ(wrapper->width, 32);
}

TEST(TextureManager, ReleasingNeverTouchesThePlaceholder)
{
    CTextureManager manager;
    // A copy, so that the manager's own info can be checked after the release. Init() is not
    // called here; asking for the placeholder is enough to get it.
    STextureInfo placeholder = manager.PlaceholderInfo();
    manager.ReleaseTexture(placeholder);
    EXPECT_EQ(manager.PlaceholderInfo().texture->Width(), 32);

    CTextureResource resource;
    ASSERT_TRUE(Load(manager, resource, "a.png", fixtures::EncodeRgbaPng(1, 1, {0xFF000000})));
    // Releasing clears the pointer in info and frees the pixels, but the CTexture object stays
    // with the resource and can still be read.
    manager.ReleaseTexture(resource.info);
    EXPECT_EQ(resource.info.texture, nullptr);
    EXPECT_TRUE(resource.texture->Pixels().empty());
}

TEST(TextureManager, AlphaMasksComeFromTheTexture)
{
    CTextureManager manager;
    CTextureResource resource;
    ASSERT_TRUE(Load(manager, resource, "a.png", fixtures::EncodeRgbaPng(2, 1, {0x00FFFFFF, 0x01000000})));
    // Texels 0 and 1 have alpha 0 and 1, so the smallest nonzero alpha already counts. Column 2 is
    // outside the image and gives 0.
    EXPECT_EQ(manager.ReadAlphaMask(resource.info, {0, 0, 2, 0}), (std::vector<uint8_t>{0, 1, 0}));
}

TEST(TextureResource, AMissingFileShowsThePlaceholderAndAnUndecodableOneNothing)
{
    // The resources take their placeholder from this engine's texture manager, so the engine comes
    // first. Being declared before the resource manager, it and the files also outlive it.
    CEngine engine;
    engine.textures->Init();
    fixtures::CMemoryFileSystem files;
    files.Add("images/bad.png", std::vector<uint8_t>{1, 2, 3});
    CResourceManager resources(files, nullptr);

    testing::internal::CaptureStdout();
    auto* missing = dynamic_cast<CTextureResource*>(resources.Get("images/missing.png"));
    auto* bad = dynamic_cast<CTextureResource*>(resources.Get("images/bad.png"));
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(bad, nullptr);
    // A file that exists but does not decode logs the same line as a missing one. The texture
    // tells them apart: the placeholder for the missing file, null for the other.
    EXPECT_EQ(missing->info.texture, engine.textures->PlaceholderInfo().texture);
    EXPECT_EQ(missing->width, 32);
    EXPECT_EQ(bad->info.texture, nullptr);
    EXPECT_NE(out.find("Info: Error: no such file - images/missing.png\n"), std::string::npos);
    EXPECT_NE(out.find("Info: Error: no such file - images/bad.png\n"), std::string::npos);
    // Every successful Get is paired with a Release.
    resources.Release(missing);
    resources.Release(bad);
}
