// The playtester builds a ruined producer when a house it wants lacks that producer's goods.
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"
#include "tools/autoplay/PlayChooser.h"
#include "tools/autoplay/choices/Chains.h"

namespace {

using velkar::CBaseHouseObject;

// The line 0 - 1 - 2 - 3 - 4 of the fixture: a sawmill and a quarry in ruins, and a bakery
// that a named goal wants built.
class ChainChoiceTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    ChainChoiceTest()
    {
        Configure(R"(<element id="game_house_bakery_0_need" type="string" value="wood|5"/>
                     <element id="game_house_sawmill_0_need" type="string" value="stone|2"/>
                     <element id="game_house_stonemine_0_need" type="string" value="wood|6"/>)");
        for (const char* folder : {"bakery", "sawmill", "stonemine"})
            WriteImage(std::string("images/buildings/summer/") + folder + "/level_0.png", 40, 40);
    }
    void Load(const char* bakeryRepair)
    {
        LoadObjects(std::string(R"(<object id="Sawmill" resource_id="game_house_sawmill" point="1" x="-100" y="0" level="0"/>)") +
                    R"(<object id="Quarry" resource_id="game_house_stonemine" point="2" x="0" y="0" level="0"/>)" +
                    R"(<object id="Bakery" resource_id="game_house_bakery" point="3" x="100" y="0" level="0" repair_script=")" +
                    bakeryRepair + R"("/>)");
        ASSERT_NE(scene->GetGameTasks(), nullptr);
    }
    int Chain(const char* id) { return autoplay::ChainHouseValue(*scene, Get<CBaseHouseObject>(id)); }
};

TEST_F(ChainChoiceTest, AProducerFeedingAWantedHouseThatLacksItsGoodsIsWorthBuilding)
{
    Load("g_GameTasks:CompleteCustomTask('goal_test_bakery', 1)");
    scene->GetGameTasks()->AddCustomTask("goal_test_bakery", 1);
    ASSERT_GT(autoplay::OrderValue(*scene, Get<CBaseHouseObject>("Bakery")), 0);
    // The bakery wants wood, which the empty store lacks: the sawmill feeds it.
    EXPECT_EQ(Chain("Sawmill"), autoplay::kFeedsAWantedHouse);
    // Nobody wanted needs stone for its own sake: the quarry only feeds the sawmill, whose
    // worth is itself a chain, and chains are followed one step.
    EXPECT_EQ(Chain("Quarry"), 0);
    // With the wood in store the bakery is paid for and the sawmill no longer needed for it.
    scene->GetResources()->Add(velkar::kWood, 5);
    EXPECT_EQ(Chain("Sawmill"), 0);
}

TEST_F(ChainChoiceTest, NoWantedHouseNoChain)
{
    Load("");
    EXPECT_EQ(autoplay::OrderValue(*scene, Get<CBaseHouseObject>("Bakery")), 0);
    EXPECT_EQ(Chain("Sawmill"), 0);
    EXPECT_EQ(Chain("Quarry"), 0);
}

TEST_F(ChainChoiceTest, ABuiltProducerIsNoChain)
{
    Load("g_GameTasks:CompleteCustomTask('goal_test_bakery', 1)");
    scene->GetGameTasks()->AddCustomTask("goal_test_bakery", 1);
    Get<CBaseHouseObject>("Sawmill").SetLevelInternal(1, true);
    EXPECT_EQ(Chain("Sawmill"), 0);
}

} // namespace
