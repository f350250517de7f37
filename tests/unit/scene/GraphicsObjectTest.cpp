/*
 * Checks how a sprite gets its picture, size and texture rectangle, and what reaches the device
 * when it is drawn. Some tests look at a lone sprite right after SetTexture; those that need
 * drawing or a place in the scene create sprites on the heap and hand them to the scene root.
 * Pictures are counted through refs, and Collect drops the ones without a user, which is why the
 * lifetime test calls it before each Count. Mesh vertices run the other way in y than object
 * positions, so a test subtracts them from FlipY before comparing.
 */
#include "Engine/render/TextureResource.h"
#include "Engine/scene/GraphicsObject.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Xal::CGraphicsObject;

class GraphicsObject : public testing::Test, protected testsupport::SceneFixture {};

TEST_F(GraphicsObject, TakesTheImageSizeAndFallsBackToThePlaceholder)
{
    WriteImage("images/box.png", 40, 20);
    CGraphicsObject sprite("sprite");
    sprite.SetTexture("images/box.png");
    EXPECT_EQ(sprite.GetSize(), Xal::Vector(40, 20, 0));
    // The sprite is the only holder, so the lookup inside SetTexture must not leave a second
    // reference behind.
    EXPECT_EQ(sprite.GetTextureResource()->refs, 1);

    testing::internal::CaptureStdout();
    sprite.SetTexture("images/missing.png");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Error: no such file - images/missing.png\n");
    // The size follows the new picture: the 40 by 20 of the earlier image gives way to the
    // placeholder's 32 by 32.
    EXPECT_EQ(sprite.GetSize(), Xal::Vector(32, 32, 0));
    ASSERT_NE(sprite.GetTextureResource(), nullptr);
    EXPECT_EQ(sprite.GetTextureResource()->info.texture, engine->textures->PlaceholderInfo().texture);

    // This file exists but cannot be decoded, a different failure from the missing file above with
    // the same result.
    WriteText("images/broken.png", "not a picture");
    sprite.SetTexture("images/broken.png");
    EXPECT_EQ(sprite.GetTextureResource(), engine->textures->PlaceholderResource());
}

TEST_F(GraphicsObject, AdoptedTextureIsCountedAndGivenBack)
{
    WriteImage("images/box.png", 40, 20);
    // Get hands the test a reference of its own. The sprite adds a second one, and its destructor
    // gives back only that one, so the resource is still valid after the block and the test has to
    // release it itself.
    auto* resource = dynamic_cast<Xal::CTextureResource*>(engine->resources->Get("images/box.png"));
    ASSERT_NE(resource, nullptr);
    {
        CGraphicsObject sprite("sprite");
        sprite.SetTextureResource(resource);
        EXPECT_EQ(resource->refs, 2);
        EXPECT_EQ(sprite.GetSize(), Xal::Vector(40, 20, 0));
    }
    EXPECT_EQ(resource->refs, 1);
    engine->resources->Release(resource);
}

TEST_F(GraphicsObject, APictureAndItsDeviceCopyGoWithTheLastSpriteThatShowsIt)
{
    WriteImage("images/box.png", 40, 20);
    auto* first = new CGraphicsObject("first");
    auto* second = new CGraphicsObject("second");
    first->SetTexture("images/box.png");
    second->SetTexture("images/box.png");
    engine->scenes.Root().AddChild(first);
    engine->scenes.Root().AddChild(second);
    Frame(16); // drawn: the device holds a copy
    // The handle exists only once a frame has drawn the picture, and it must be read now, since
    // neither the sprite nor its resource may be touched after they are gone.
    const uint32_t handle = first->GetTextureResource()->info.texture->device.handle;
    ASSERT_NE(handle, 0u);
    engine->resources->Collect();
    const size_t held = engine->resources->Count();

    // The order is Destroy, a frame, then Collect. With the second sprite still holding the
    // picture, the count stays and the device is not told to release anything.
    first->Destroy();
    Frame(16);
    engine->resources->Collect();
    EXPECT_EQ(engine->resources->Count(), held) << "the second sprite still shows the picture";
    EXPECT_TRUE(Device().TakeReleased().empty());

    second->Destroy();
    Frame(16);
    engine->resources->Collect();
    EXPECT_EQ(engine->resources->Count(), held - 1);
    // Exactly one release of exactly this handle: an empty list would leave the copy on the
    // device, a second entry would free it twice.
    EXPECT_EQ(Device().TakeReleased(), (std::vector<uint32_t>{handle}));
}

TEST_F(GraphicsObject, AtlasFramesShowTheirRectangleAndLocaleFoldersAreFilledIn)
{
    WriteImage("atlases/ui_0.png", 64, 64);
    WriteText("atlases/ui_0.xml", R"(<atlas width="64" height="64">
        <image id="ui/star_en" x="0" y="0" width="16" height="8" u1="0.25" v1="0.5" u2="0.5" v2="0.625" atlas="ui_0.png"/>
      </atlas>)");
    engine->atlases.LoadAtlases("atlases");
    CGraphicsObject sprite("sprite");
    // The marker is replaced by the current locale, so the name looked up is ui/star_en, the
    // single entry of the atlas.
    sprite.SetTexture("ui/star_%LOCALE%");
    EXPECT_TRUE(sprite.IsFromAtlas());
    EXPECT_EQ(sprite.GetSize(), Xal::Vector(16, 8, 0));
    // An atlas rectangle is widened by half a pixel at its left and right edges. On the left 0.25
    // - 0.5/64 = 0.2421875; on the right 0.5 * 64 + 0.5 = 32.5, since GetTextureRect answers in
    // pixels.
    EXPECT_FLOAT_EQ(sprite.GetUVRect()[0], 0.25f - 0.5f / 64);
    const auto rect = sprite.GetTextureRect();
    EXPECT_NEAR(rect[2], 32.5f, 1e-4);
}

TEST_F(GraphicsObject, QuadCoversTheBoxAroundItsPivot)
{
    WriteImage("images/box.png", 40, 20);
    auto* sprite = new CGraphicsObject("sprite");
    sprite->SetTexture("images/box.png");
    sprite->SetPosition({100, 50, 0});
    engine->scenes.Root().AddChild(sprite);
    const Xal::SMesh& mesh = sprite->GetMesh();
    const float flipY = engine->render.FlipY();
    // The position is the middle of the 40 by 20 picture, so x runs from 100 - 20 = 80 to 100 + 20
    // = 120 and y from 50 - 10 = 40 to 50 + 10 = 60.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // top-left, top-right, bottom-left, bottom-right around (100, 50)
    const float expected[4][4] = {{80, 40, 0, 0}, {120, 40, 1, 0}, {80, 60, 0, 1}, {120, 60, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(mesh.vertices[size_t(i)].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(flipY - mesh.vertices[size_t(i)].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(mesh.vertices[size_t(i)].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(mesh.vertices[size_t(i)].v, expected[i][3]) << i;
    }
}

TEST_F(GraphicsObject, TransparentSpriteDrawsNeitherItselfNorItsChildren)
{
    WriteImage("images/box.png", 8, 8);
    auto* parent = new CGraphicsObject("parent");
    parent->SetTexture("images/box.png");
    auto* child = new CGraphicsObject("child");
    child->SetTexture("images/box.png");
    parent->AddChild(child);
    engine->scenes.Root().AddChild(parent);

    Frame(16);
    const size_t visibleDraws = Device().draws.size();
    ASSERT_GE(visibleDraws, 2u); // the stencil band and the sprites
    // A quad is two triangles, which makes six indices; two sprites in one batch give twelve.
    const int quads = int(Device().draws.back().indices.size() / 6);
    EXPECT_EQ(quads, 2); // parent and child share a texture: one batch

    // Without this the last entry could still be the batch of the earlier frame. The first value
    // of Color is the alpha, so the parent is now fully transparent while the child stays opaque.
    Device().draws.clear();
    parent->SetColor(Xal::Color(0, 255, 255, 255));
    child->SetColor(Xal::Color(255, 255, 255, 255)); // its own alpha does not matter
    Frame(16);
    ASSERT_FALSE(Device().draws.empty());
    EXPECT_EQ(Device().draws.back().indices.size(), 6u); // only the stencil band
}

TEST_F(GraphicsObject, ShowPartCutsThePictureForBars)
{
    WriteImage("images/bar.png", 100, 10);
    CGraphicsObject bar("bar");
    bar.SetTexture("images/bar.png");
    bar.ShowPart(0.5f, 1.0f, false);
    EXPECT_EQ(bar.GetSize(), Xal::Vector(50, 10, 0));
    // A cut picture is drawn half a pixel inside its edges, the opposite direction to atlas
    // frames. Across 100 pixels that is 0.005, so the left half runs from 0.005 to 0.5 - 0.005 =
    // 0.495; down 10 pixels it is 0.05, which gives 0.95.
    EXPECT_FLOAT_EQ(bar.GetUVRect()[0], 0.005f);
    EXPECT_FLOAT_EQ(bar.GetUVRect()[2], 0.495f);
    EXPECT_FLOAT_EQ(bar.GetUVRect()[3], 0.95f);
    // With true the far end is kept: half the height leaves the lower half, from 0.5 + 0.05 = 0.55
    // to 0.95.
    bar.ShowPart(1.0f, 0.5f, true);
    EXPECT_FLOAT_EQ(bar.GetUVRect()[1], 0.55f);
    EXPECT_FLOAT_EQ(bar.GetUVRect()[3], 0.95f);
}

TEST_F(GraphicsObject, ScreenImageKeepsAnExplicitSize)
{
    WriteImage("images/box.png", 40, 20);
    WriteText("xml/screens/s.xml", R"(<screen>
        <object type="image" id="sized" texture="images/box.png" width="100" height="50"/>
        <object type="image" id="natural" texture="images/box.png"/>
      </screen>)");
    Xal::CBaseObject screen("screen");
    screen.LoadFromFile("xml/screens/s.xml");
    // Width and height from the file must not be overwritten when the texture is set; without them
    // the picture's own 40 by 20 applies.
    EXPECT_EQ(screen.GetChild("sized", false)->GetSize(), Xal::Vector(100, 50, 0));
    EXPECT_EQ(screen.GetChild("natural", false)->GetSize(), Xal::Vector(40, 20, 0));
}

} // namespace
