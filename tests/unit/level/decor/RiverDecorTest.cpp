#include "Game/level/decor/RiverDecor.h"

#include "Engine/render/TextureResource.h"
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tests/unit/level/decor/DecorTestSupport.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

using velkar::CRiverDecor;
using velkar::CRiverGrid;

class RiverDecorTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    RiverDecorTest()
    {
        // The size matters: the grid test derives its corner positions from 96 x 36.
        WriteImage("images/water.png", 96, 36);
        WriteImage("images/effects/caustics_blur/0.png", 64, 64);
    }
    CRiverDecor& Place(const std::string& attributes, std::string* printed = nullptr)
    {
        // LoadDecor returns null when the type doesn't make a river, so this dereference relies on
        // the type being registered under that name.
        return *testsupport::LoadDecor<CRiverDecor>(*engine, "<object type=\"game_decor_river\" " + attributes + "/>", printed);
    }
};

// columns and rows are the sizes after limiting; reported says whether loading must print that a
// value was held.
struct SGridCase {
    const char* attributes;
    int columns, rows;
    bool reported;
};

// Adds only the parameter interface, because RiverDecorTest already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class RiverGridSize : public RiverDecorTest, public testing::WithParamInterface<SGridCase> {};

TEST_P(RiverGridSize, TheGridIsHeldWithinItsBoundsAndSaysSo)
{
    const SGridCase& c = GetParam();
    std::string out;
    CRiverDecor& river = Place(std::string(R"(texture="images/water.png" )") + c.attributes, &out);
    const CRiverGrid& grid = river.Grid();
    EXPECT_EQ(grid.Columns(), c.columns);
    EXPECT_EQ(grid.Rows(), c.rows);
    EXPECT_EQ(out.find("is held to") != std::string::npos, c.reported) << out;
    const Xal::SMesh& mesh = grid.Mesh();
    EXPECT_EQ(mesh.VertexCount(), c.columns * c.rows);
    // Each cell between four vertices is two triangles: 40 x 40 vertices give 39 x 39 x 2 = 3042.
    EXPECT_EQ(mesh.TriangleCount(), (c.columns - 1) * (c.rows - 1) * 2);
    // Indices have 16 bits, which explains the upper bound of 256: 256 x 256 vertices end at index
    // 65535, the largest that fits. One more row would wrap round.
    uint16_t highest = 0;
    for (uint16_t index : mesh.indices) highest = std::max(highest, index);
    EXPECT_EQ(int(highest), c.columns * c.rows - 1);
    // Texture coordinates run over the whole picture.
    EXPECT_FLOAT_EQ(mesh.vertices.back().u, 1.0f);
    EXPECT_FLOAT_EQ(mesh.vertices.back().v, 1.0f);
}

// With neither attribute the grid is 40 x 40 without a message. Giving only gridX doesn't bring
// the default back for the other side, which is held to 2 and reported.
INSTANTIATE_TEST_SUITE_P(Limits, RiverGridSize,
                         testing::Values(SGridCase{"", 40, 40, false}, SGridCase{R"(gridX="32" gridY="32")", 32, 32, false},
                                         SGridCase{R"(gridX="12")", 12, 2, true}, SGridCase{R"(gridX="0" gridY="0")", 2, 2, true},
                                         SGridCase{R"(gridX="1" gridY="1")", 2, 2, true},
                                         SGridCase{R"(gridX="10000" gridY="10000")", 256, 256, true},
                                         SGridCase{R"(gridX="-5" gridY="300")", 2, 256, true}));

TEST_F(RiverDecorTest, TheGridCoversThePictureAndTwoUnitsMoreOnEverySideAndWobbles)
{
    CRiverDecor& river = Place(R"(texture="images/water.png" gridX="4" gridY="3" hideCaustics="")");
    EXPECT_EQ(river.Caustics(), nullptr);
    Frame(16);
    // A copy, not a reference, because the next frame changes the river's mesh and the later check
    // needs the old positions.
    const Xal::SMesh first = river.Grid().Mesh();
    // The picture is centred on the river: 96 x 36 and 2 more each side.
    const float flipY = engine->render.FlipY();
    // Offset takes the row first, then the column: the last vertex of a grid 4 wide and 3 high is
    // (2, 3). The phase is read after the frame, so it matches the mesh just built.
    const auto offset = CRiverGrid::Offset(0, 0, river.GetPhase());
    // Half of 96 plus 2 is 50, and half of 36 plus 2 is 20. The y of the mesh is mirrored by
    // FlipY, so it is turned back before comparing.
    EXPECT_NEAR(first.vertices[0].x, -50.0f + offset[0], 1e-3f);
    EXPECT_NEAR(flipY - first.vertices[0].y, -20.0f + offset[1], 1e-3f);
    const auto last = CRiverGrid::Offset(2, 3, river.GetPhase());
    EXPECT_NEAR(first.vertices.back().x, 50.0f + last[0], 1e-3f);
    EXPECT_EQ(first.vertices[0].color, 0xFFFFFFFFu);
    Frame(300);
    EXPECT_NE(river.Grid().Mesh().vertices[5].x, first.vertices[5].x);
    // Every vertex keeps within the wave's size of its rest place.
    EXPECT_LE(std::hypot(CRiverGrid::Offset(1, 2, 0.3f)[0], CRiverGrid::Offset(1, 2, 0.3f)[1]), 0.99f * 1.2f + 1e-5f);
}

TEST_F(RiverDecorTest, AMissingTextureIsReportedAndThePlaceholderFlows)
{
    std::string out;
    CRiverDecor& river = Place(R"(texture="images/none.png" gridX="8" gridY="8")", &out);
    EXPECT_NE(out.find("no texture \"images/none.png\""), std::string::npos) << out;
    // Counts draws from here on, so only those of the next frame can raise the number.
    const size_t before = Device().draws.size();
    Frame(16);
    EXPECT_GT(Device().draws.size(), before);
    // The grid keeps its 8 x 8 = 64 vertices, whatever picture it has to show.
    EXPECT_EQ(river.Grid().Mesh().VertexCount(), 64);
}

TEST_F(RiverDecorTest, CausticsPlayOverTheWaterWithTheirAlphaAndHideBgLeavesOnlyThem)
{
    CRiverDecor& river = Place(R"(texture="images/water.png" hide_bg="yes" causticsAlpha="60")");
    ASSERT_NE(river.Caustics(), nullptr);
    EXPECT_EQ(river.Caustics()->GetColor().A(), 60);
    EXPECT_FALSE(river.Caustics()->IsPaused());
    EXPECT_EQ(river.Caustics()->FramePath(31), "images/effects/caustics_blur/31.png");
    const auto* picture = dynamic_cast<Xal::CGraphicsObject*>(river.GetChild("ObjectRiver", false));
    ASSERT_TRUE(picture && picture->GetTextureResource());
    // Drops the draws recorded earlier, so the loop below judges this one frame.
    Device().draws.clear();
    Frame(16);
    // The water picture still exists as a child with its texture loaded; it just must not be
    // drawn.
    for (const auto& draw : Device().draws) EXPECT_NE(draw.texture, picture->GetTextureResource()->info.texture);
    // Placed after the draw check because this river does show the water texture. Without
    // causticsAlpha the alpha is 100.
    CRiverDecor& plain = Place(R"(texture="images/water.png")");
    EXPECT_EQ(plain.Caustics()->GetColor().A(), 100);
}

} // namespace
