/*
 * Checks the plants that decorate a level. The fixture registers the decor types with the engine's
 * creators, and Place turns one XML element into a live plant, handing back what was printed on
 * the way. The cases then advance frames or load a whole level, and read the plant's picture: its
 * mesh for the sway, its size to tell which image file was used. Pictures and config have to be
 * written before the plant or level that uses them is loaded.
 */
#include "Game/level/decor/SwayingPlant.h"

#include "tests/unit/level/LevelTestSupport.h"
#include "tests/unit/level/decor/DecorTestSupport.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

using velkar::CSwayingPlant;

class SwayingPlantTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    // The winter level loads its plants through the registry.
    SwayingPlantTest() { velkar::RegisterDecorTypes(engine->guiCreators); }
    CSwayingPlant& Place(const std::string& element, std::string* printed = nullptr)
    {
        return *testsupport::LoadDecor<CSwayingPlant>(*engine, element, printed);
    }
};

TEST_F(SwayingPlantTest, TheTopEdgeSwaysWhileTheFootStaysAndPlantsStartOutOfStep)
{
    WriteImage("images/elements/decor/tree/1/base.png", 40, 60);
    CSwayingPlant& tree = Place(R"(<object type="game_decor_tree" tree_type="1" sx="3"/>)");
    EXPECT_FLOAT_EQ(tree.GetScale().x, 0.66f); // the plant's own scale, whatever the element says
    EXPECT_EQ(tree.Picture()->GetSize(), Xal::Vector(40, 60, 0));
    const float start = tree.GetPhase();
    // A number equal to its own floor is whole, so the start phase is a whole step no higher than
    // 9.
    EXPECT_EQ(start, std::floor(start));
    EXPECT_LE(start, 9.0f);

    Frame(16);
    // This is a copy, not a reference: the mesh changes with later frames, and the loop needs the
    // corners as they stood after the first one.
    const Xal::SMesh rest = tree.Picture()->GetMesh();
    float lean = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frame(16);
        const Xal::SMesh& now = tree.Picture()->GetMesh();
        // The lower corners never move; the upper ones move together.
        EXPECT_FLOAT_EQ(now.vertices[2].x, rest.vertices[2].x);
        EXPECT_FLOAT_EQ(now.vertices[3].x, rest.vertices[3].x);
        // Equal shifts of both upper corners keep the top edge at its width, so the picture is
        // sheared and not stretched.
        EXPECT_FLOAT_EQ(now.vertices[0].x - rest.vertices[0].x, now.vertices[1].x - rest.vertices[1].x);
        lean = std::max(lean, std::abs(tree.Picture()->GetTopOffset()));
        EXPECT_LE(std::abs(tree.Picture()->GetTopOffset()), 2.0f); // a tree leans 2 units at most
    }
    // The upper limit alone would also accept a plant that stands still, so the largest lean over
    // 40 frames must pass 0.3.
    EXPECT_GT(lean, 0.3f);
}

TEST_F(SwayingPlantTest, AnUnknownTypeIsReportedAndShowsThePlaceholder)
{
    std::string out;
    CSwayingPlant& bush = Place(R"(<object type="game_decor_bush" bush_type="77"/>)", &out);
    EXPECT_NE(out.find("no bush type 77"), std::string::npos) << out;
    EXPECT_GT(bush.Picture()->GetSize().x, 0.0f); // the placeholder's size
    CSwayingPlant& missing = Place(R"(<object type="game_decor_bush"/>)", &out);
    EXPECT_NE(out.find("no bush type 0"), std::string::npos) << out; // a missing attribute is type 0
    EXPECT_EQ(missing.Picture()->GetId(), "ObjectBush");
}

TEST_F(SwayingPlantTest, AWinterLevelShowsWinterPlantsAndFallsBackToTheSummerOnes)
{
    WriteImage("images/elements/decor/bush/0/base.png", 20, 20);
    WriteImage("images/elements/decor/bush/0/winter.png", 30, 30);
    WriteImage("images/elements/decor/tree/2/base.png", 10, 50);
    // The id here must match the number given to WriteLevel and Load, as it is what makes level 7
    // a winter level.
    WriteText("xml/config/climate.xml", R"(<climates><level id="7" type="winter"/></climates>)");
    WriteLevel(7, testsupport::kLineRoads,
               R"(<scene><object type="game_decor_bush" id="b" bush_type="0"/><object type="game_decor_tree" id="t" tree_type="2"/>)"
               R"(<object type="container" id="sortable"/></scene>)");
    const std::string out = Load(7);
    auto* bush = dynamic_cast<CSwayingPlant*>(scene->GetChild("b", true));
    auto* tree = dynamic_cast<CSwayingPlant*>(scene->GetChild("t", true));
    ASSERT_TRUE(bush && tree);
    // The sizes tell the files apart: the bush has a 20x20 base and a 30x30 winter picture, while
    // the tree has just its 10x50 base to fall back on.
    EXPECT_EQ(bush->Picture()->GetSize(), Xal::Vector(30, 30, 0));
    EXPECT_EQ(tree->Picture()->GetSize(), Xal::Vector(10, 50, 0));
    EXPECT_NE(out.find("tree type 2 has no winter picture"), std::string::npos) << out;
}

} // namespace
