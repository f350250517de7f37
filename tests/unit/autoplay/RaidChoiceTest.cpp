// How the playtester meets the guard tower: the barracks is worth building while a tower
// raids, the raiding guardsman is the first thing to click, and while he walks the roads no
// other order is tried (the game would refuse it).
#include "Game/level/houses/GuardsmanHouse.h"
#include "Game/level/houses/GuardsmanObject.h"
#include "Game/level/houses/WorkerHouses.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/workers/Worker.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"
#include "tools/autoplay/PlayChooser.h"
#include "tools/autoplay/choices/Raids.h"

namespace {

using velkar::CBaseHouseObject;
using velkar::CBasePathObject;
using velkar::CGuardsmanHouseObject;

// The line 0 - 1 - 2 - 3 - 4 of the fixture with the tower on point 4.
class RaidChoiceTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    RaidChoiceTest()
    {
        for (int level = 0; level <= 1; ++level)
            for (const char* folder : {"bakery", "guardian_tower", "barracks"})
                WriteImage(std::string("images/buildings/summer/") + folder + "/level_" + std::to_string(level) + ".png", 40, 40);
    }
    static std::string Object(const char* id, const char* type, int point, int level, const char* repair = "")
    {
        return std::string("<object id=\"") + id + "\" resource_id=\"" + type + "\" point=\"" + std::to_string(point) +
               "\" x=\"" + std::to_string(100 * point - 200) + "\" y=\"0\" level=\"" + std::to_string(level) +
               "\" repair_script=\"" + repair + "\"/>";
    }
    static std::string Tower() { return Object("Tower", "game_house_guardsman", 4, 1); }
};

TEST_F(RaidChoiceTest, TheBarracksIsWantedOnlyWhileATowerCanRaid)
{
    LoadObjects(Object("Barracks", "game_house_barracks", 1, 0) + Object("Bakery", "game_house_bakery", 2, 0) + Tower());
    auto& barracks = Get<CBaseHouseObject>("Barracks");
    EXPECT_GT(autoplay::RaidHouseValue(*scene, barracks), 0);
    EXPECT_EQ(autoplay::RaidHouseValue(*scene, Get<CBaseHouseObject>("Bakery")), 0) << "no named goal, no tower duty";
    // Once built it is not wanted again.
    barracks.SetLevelInternal(1, true);
    EXPECT_EQ(autoplay::RaidHouseValue(*scene, barracks), 0);
    barracks.SetLevelInternal(0, true);
    // A taken tower raids no more, and nobody needs the valdors against it.
    Get<CGuardsmanHouseObject>("Tower").SetTaked(true);
    EXPECT_EQ(autoplay::RaidHouseValue(*scene, barracks), 0);
}

TEST_F(RaidChoiceTest, WithoutATowerTheBarracksIsNoDuty)
{
    LoadObjects(Object("Barracks", "game_house_barracks", 1, 0));
    EXPECT_EQ(autoplay::RaidHouseValue(*scene, Get<CBaseHouseObject>("Barracks")), 0);
}

TEST_F(RaidChoiceTest, AHouseWhoseBuildMeetsANamedGoalIsWantedUntilTheGoalIsMet)
{
    LoadObjects(Object("Bakery", "game_house_bakery", 2, 0, "g_GameTasks:CompleteCustomTask('goal_test_bakery', 1)") +
                Object("Other", "game_house_bakery", 3, 0, "g_GameTasks:CompleteCustomTask('goal_test_bakery_two', 1)"));
    velkar::CGameTasks* tasks = scene->GetGameTasks();
    ASSERT_NE(tasks, nullptr);
    tasks->AddCustomTask("goal_test_bakery", 1);
    auto& bakery = Get<CBaseHouseObject>("Bakery");
    EXPECT_GT(autoplay::RaidHouseValue(*scene, bakery), 0);
    // The name must match whole: a goal of another name is not this house's.
    EXPECT_EQ(autoplay::RaidHouseValue(*scene, Get<CBaseHouseObject>("Other")), 0);
    tasks->CompleteCustomTask("goal_test_bakery", 1);
    EXPECT_EQ(autoplay::RaidHouseValue(*scene, bakery), 0);
}

TEST_F(RaidChoiceTest, TheRaidingGuardsmanComesFirstAndHoldsEveryOtherOrder)
{
    LoadObjects(Object("Bakery", "game_house_bakery", 2, 1) + Object("Barracks", "game_house_barracks", 0, 1) + Tower());
    auto& tower = Get<CGuardsmanHouseObject>("Tower");
    auto& bakery = Get<CBaseHouseObject>("Bakery");
    velkar::CGuardsmanObject* guardsman = tower.GuardsmanTarget();
    ASSERT_NE(guardsman, nullptr);
    // Before a raid the guardsman is nobody to click and nothing is held.
    EXPECT_EQ(autoplay::DriveOffValue(*scene, *guardsman), 0);
    EXPECT_EQ(autoplay::OrderValue(*scene, *guardsman), 0);
    EXPECT_FALSE(autoplay::RaidHoldsOrder(*scene, bakery));

    tower.TryRaid();
    ASSERT_TRUE(tower.GuardsmanRaids());
    EXPECT_EQ(autoplay::DriveOffValue(*scene, *guardsman), autoplay::kDriveOffGuardsman);
    EXPECT_EQ(autoplay::OrderValue(*scene, *guardsman), autoplay::kDriveOffGuardsman);
    EXPECT_EQ(autoplay::DriveOffValue(*scene, bakery), 0);
    // The game refuses every order but the valdors' while he walks: none is tried.
    EXPECT_TRUE(autoplay::RaidHoldsOrder(*scene, bakery));
    EXPECT_FALSE(autoplay::RaidHoldsOrder(*scene, *guardsman));
    EXPECT_FALSE(autoplay::RaidHoldsOrder(*scene, tower));

    // A valdor drives him off: he is out of sight and the roads are open again.
    tower.FoilRaid();
    EXPECT_EQ(autoplay::DriveOffValue(*scene, *guardsman), 0);
    EXPECT_FALSE(autoplay::RaidHoldsOrder(*scene, bakery));
}

} // namespace
