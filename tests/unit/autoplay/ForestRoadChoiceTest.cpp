// The playtester and the forest road's things: rods, boats, repairs and the items a level's
// own goals ask for.
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameTasks.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tools/autoplay/PlayChooser.h"
#include "tools/autoplay/choices/ForestRoad.h"

#include <pugixml.hpp>
#include <stdexcept>
#include <string>

namespace {

// Home on 0; a river point 1 between home and the far bank 2; the near bank 3; the wood 4.
constexpr const char* kRiverLevel = R"xml(<config startup="g_GameTasks:AddTask(E_TASK_FOOD, 50)"/>
<points>
  <point id="0" x="-200" y="0" script_step="" script_init=""/>
  <point id="1" x="-100" y="0" script_step="" script_init="g_Point.additionalType = 1"/>
  <point id="2" x="0" y="0" script_step="" script_init="g_GameHelper:RegisterEndPoint(g_Point)"/>
  <point id="3" x="-200" y="150" script_step="" script_init=""/>
  <point id="4" x="-300" y="-150" script_step="" script_init=""/>
</points>
<pairs><pair id="0" p1="0" p2="1" type="0"/><pair id="1" p1="1" p2="2" type="0"/>
  <pair id="2" p1="0" p2="3" type="0"/><pair id="3" p1="0" p2="4" type="0"/></pairs>
<objects>
  <object id="Home" resource_id="game_house_main" point="0" x="-200" y="0" level="1" is_main="true"/>
  <object id="FarFood" resource_id="game_resource_food" point="2" x="0" y="0"/>
  <object id="Fish" resource_id="game_resource_fish" point="3" x="-200" y="150"/>
  <object id="Stump" resource_id="game_obstacle_snag" point="4" x="-300" y="-150"
          init_script="g_GameHelper:CastToBasePathObject(this):SetInfoString('hint')"/>
</objects>)xml";

// Home and one broken thing on the end point. The startup script is empty, so no goal, pile or
// obstacle competes with the repair.
constexpr const char* kBridgeLevel = R"xml(<config startup=""/>
<points>
  <point id="0" x="-200" y="0" script_step="" script_init=""/>
  <point id="1" x="0" y="0" script_step="" script_init="g_GameHelper:RegisterEndPoint(g_Point)"/>
</points>
<pairs><pair id="0" p1="0" p2="1" type="0"/></pairs>
<objects>
  <object id="Home" resource_id="game_house_main" point="0" x="-200" y="0" level="1" is_main="true"/>
  <object id="Bridge" resource_id="game_scripted_repaired" point="1" x="0" y="0"
          init_script="g_GameHelper:CastToRepaired(this):SetType(0)"/>
</objects>)xml";

// Start must run before Get or Choice, since both read the loaded scene.
class ForestRoadChoiceTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    // Puts the yields into the configuration before the level loads, then runs frames until clicks
    // are taken. Food gives 5 and fish 4, and that difference of one decides the last choice of
    // the river test.
    void Start(const std::string& roads)
    {
        pugi::xml_document config;
        config.load_string(R"(<config><element id="game_resource_food_give" type="string" value="food|5"/>
            <element id="game_resource_fish_give" type="string" value="food|4"/></config>)");
        engine->config.LoadFromNode(config.document_element());
        WriteLevel(20, roads);
        Load(20);
        ASSERT_NE(scene, nullptr);
        ClickCatcher();
        for (int i = 0; i < 50; ++i) Frame(20); // past the opening fade
    }
    // Searches by id and throws when nothing matches, so a mistyped id ends the test with its name
    // instead of handing back a null object.
    velkar::CBasePathObject& Get(const std::string& id)
    {
        for (velkar::CBasePathObject* object : scene->Objects())
            if (object->GetId() == id) return *object;
        throw std::runtime_error("no object " + id);
    }
    // Turns the chosen click into its name, which for these levels is the object's id. An empty
    // string stands for no click, so a test can compare either outcome with one EXPECT_EQ.
    std::string Choice()
    {
        const auto click = autoplay::ChooseClick(*scene, false);
        return click ? click->what : "";
    }
};

// One scene goes through three stages as the inventory grows: with nothing only the stump is left,
// the rod adds the fish, and the boat adds the food.
TEST_F(ForestRoadChoiceTest, NoFishingWithoutARodAndNoWaterWithoutABoat)
{
    Start(kRiverLevel);
    EXPECT_FALSE(autoplay::ForestRoadAllows(*scene, Get("Fish"), scene->FindPath(0, 3)));
    // The way from 0 to 2 crosses point 1, whose script sets additionalType to 1. The same
    // question is asked again below once the boat is in the inventory, and the answer turns.
    EXPECT_FALSE(autoplay::ForestRoadAllows(*scene, Get("FarFood"), scene->FindPath(0, 2)));
    EXPECT_EQ(Choice(), "Stump") << "the food and the fish are out of reach, the stump opens a road";
    scene->Inventory()->AddItem("fishrod", 1);
    EXPECT_TRUE(autoplay::ForestRoadAllows(*scene, Get("Fish"), scene->FindPath(0, 3)));
    EXPECT_EQ(Choice(), "Fish");
    scene->Inventory()->AddItem("boat", 1);
    EXPECT_TRUE(autoplay::ForestRoadAllows(*scene, Get("FarFood"), scene->FindPath(0, 2)));
    EXPECT_EQ(Choice(), "FarFood") << "five food beat four";
}

// The stump's info string is "hint" and the goal is called "cat": the two share no text, yet the
// open goal raises the stump's worth.
TEST_F(ForestRoadChoiceTest, AHintedFindCountsOnlyWhileTheLevelsOwnGoalIsOpen)
{
    Start(kRiverLevel);
    // The worth without the goal is kept as the baseline that the value must come back to at the
    // end.
    const int before = autoplay::OrderValue(*scene, Get("Stump"));
    scene->GetGameTasks()->AddCustomTask("cat", 1);
    EXPECT_GT(autoplay::OrderValue(*scene, Get("Stump")), before + autoplay::OrderValue(*scene, Get("FarFood")));
    // The boat brings the food within reach. Without it the food would be no rival and choosing
    // the stump would show nothing about the hint.
    scene->Inventory()->AddItem("boat", 1);
    EXPECT_EQ(Choice(), "Stump") << "the hint beats the food";
    // Holding the item is enough to take the bonus away; the test never completes the task itself.
    scene->Inventory()->AddItem("cat", 1);
    EXPECT_EQ(autoplay::OrderValue(*scene, Get("Stump")), before);
}

// A repair is the last resort: it is chosen here with no goal open and nothing else on the road.
TEST_F(ForestRoadChoiceTest, SomethingBrokenIsMendedWhenNothingElseIsWorthAClick)
{
    Start(kBridgeLevel);
    EXPECT_EQ(Choice(), "Bridge");
}

} // namespace
