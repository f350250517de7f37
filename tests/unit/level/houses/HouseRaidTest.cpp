/*
 * Checks the raids of the guardsman who lives in a tower: which house he picks, when his clock
 * runs, what the kick does and how a valdor stops him. The fixture builds levels from short
 * element strings on a straight road with the tower at its end. Most cases skip the clock and call
 * ChooseRaidTarget or TryRaid directly, then run frames and follow the guardsman's job, the
 * house's level and the scene's list of houses under attack. That list and the house's flags have
 * to be back to normal once a raid is over, whichever way it ends.
 */
#include "Game/level/script/GameLuaHelper.h"
#include "Game/meta/tutorial/TutorialWindow.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/script/ScriptClasses.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/GuardsmanHouse.h"
#include "Game/level/houses/GuardsmanObject.h"
#include "Game/level/houses/WorkerHouses.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"

#include <tuple>

namespace {

using velkar::CBaseHouseObject;
using velkar::CBasePathObject;
using velkar::CGuardsmanHouseObject;
using velkar::CWorker;

// A level on the line 0 - 1 - 2 - 3 - 4 with the guardsman's tower on point 4.
class HouseRaidTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    using testsupport::ObjectLevelFixture::Run;
    HouseRaidTest()
    {
        // Raising a bakery from level 1 to 2 costs two wood; the Ordered twist needs this price to
        // place an order on a built house.
        Configure(R"(<element id="game_house_bakery_1_need" type="string" value="wood|2"/>)");
        for (int level = 0; level <= 1; ++level) {
            const std::string name = "/level_" + std::to_string(level) + ".png";
            for (const char* folder : {"bakery", "guardian_tower", "barracks"})
                WriteImage(std::string("images/buildings/summer/") + folder + name, 40, 40);
        }
    }
    // Builds one object element. The x follows from the point, 100 units apart with point 2 in the
    // middle: point 0 is at -200, point 2 at 0 and point 4 at 200. Distances in the tests rest on
    // this.
    static std::string Object(const char* id, const char* type, int point, int level)
    {
        return std::string("<object id=\"") + id + "\" resource_id=\"" + type + "\" point=\"" + std::to_string(point) +
               "\" x=\"" + std::to_string(100 * point - 200) + "\" y=\"0\" level=\"" + std::to_string(level) + "\"/>";
    }
    // The id can be changed because the hint cases look at towers by name.
    static std::string Tower(const char* id = "Tower2") { return Object(id, "game_house_guardsman", 4, 0); }
    // Gives nullptr when the scene has no workers, so callers assert on it before use.
    CWorker* AnyOrdinaryWorker() const { return scene->Workers().empty() ? nullptr : scene->Workers()[0]; }
};

TEST_F(HouseRaidTest, TheTowerKeepsItsGuardsmanOutOfSightAndDrawsItsIntervalOnce)
{
    LoadObjects(Tower());
    auto& tower = Get<CGuardsmanHouseObject>("Tower2");
    ASSERT_NE(tower.Guardsman(), nullptr);
    EXPECT_FALSE(tower.Guardsman()->IsVisible());
    // Between raids the guardsman is not destroyed; he is hidden and parked at kOffScreenX, and
    // the same worker is used again for the next raid.
    EXPECT_FLOAT_EQ(tower.Guardsman()->GetPosition().x, CGuardsmanHouseObject::kOffScreenX);
    EXPECT_EQ(tower.Guardsman()->GetWorkerType(), velkar::kGuardsman);
    // The interval is drawn at random, so the range is checked and not a value.
    EXPECT_GE(tower.RaidInterval(), 20.0f);
    EXPECT_LE(tower.RaidInterval(), 30.0f);
    EXPECT_EQ(tower.GetCategory(), CBasePathObject::GuardsmanHouse);
}

// One extra condition put on an otherwise good target after loading, so that a refusal can be
// blamed on that condition alone.
enum class Twist { None, Ordered, VisibleWorker, UnderAttack };

// A house to offer the tower, placed by point and level, and whether the tower should choose it.
struct STargetCase {
    const char* label;
    const char* type;
    int point;
    int level;
    Twist twist;
    bool chosen;
};

class RaidTargetTest : public HouseRaidTest, public testing::WithParamInterface<STargetCase> {};

TEST_P(RaidTargetTest, OnlyABuiltHouseFarEnoughAndLeftAloneIsRaided)
{
    const STargetCase& c = GetParam();
    LoadObjects(Object("Target", c.type, c.point, c.level) + Tower());
    auto& tower = Get<CGuardsmanHouseObject>("Tower2");
    auto& target = Get<CBaseHouseObject>("Target");
    switch (c.twist) {
    case Twist::None: break;
    case Twist::Ordered:
        economy->AddResource(velkar::kWood, 5);
        // A bakery's top level is 1 by default, and a house at its top takes no order. Raising the
        // top to 2 makes the upgrade possible, and five wood covers its price of two.
        target.SetMaxLevel(2);
        ASSERT_TRUE(scene->GetServices()->PlaceOrder(target, CBasePathObject::kBuildOrRepair));
        // No frame has run since the order was placed, so it is still in the queue and no worker
        // has set out; the queue alone must protect the house.
        ASSERT_TRUE(scene->GetServices()->IsQueued(target));
        break;
    case Twist::VisibleWorker: {
        CWorker* worker = AnyOrdinaryWorker();
        ASSERT_NE(worker, nullptr);
        // The worker is given the house as target without an order, which tests the check on
        // workers apart from the check on the queue.
        worker->SetTarget(&target);
        worker->SetVisible(true);
        break;
    }
    case Twist::UnderAttack: scene->HousesUnderAttack().push_back(&target); break;
    }
    // ChooseRaidTarget answers with nullptr when no house qualifies, and just picks: no raid
    // starts here.
    EXPECT_EQ(tower.ChooseRaidTarget(), c.chosen ? &target : nullptr);
}

// The distance is counted in route points with both ends included. From the tower on point 4, a
// house on point 2 gives 4, 3, 2, which is enough; one on point 3 gives 4, 3, which is too short.
// The last three cases repeat the good house on point 2 with one twist each.
INSTANTIATE_TEST_SUITE_P(
    Targets, RaidTargetTest,
    testing::Values(STargetCase{"BuiltHouseThreePointsAway", "game_house_bakery", 2, 1, Twist::None, true},
                    STargetCase{"FarthestHouse", "game_house_bakery", 0, 1, Twist::None, true},
                    STargetCase{"RouteOfTwoPoints", "game_house_bakery", 3, 1, Twist::None, false},
                    STargetCase{"Ruin", "game_house_bakery", 2, 0, Twist::None, false},
                    STargetCase{"NotOfTheHouseCategory", "game_house_elevator", 2, 1, Twist::None, false},
                    STargetCase{"TargetOfAnOrder", "game_house_bakery", 2, 1, Twist::Ordered, false},
                    STargetCase{"TargetOfAVisibleWorker", "game_house_bakery", 2, 1, Twist::VisibleWorker, false},
                    STargetCase{"AlreadyUnderAttack", "game_house_bakery", 2, 1, Twist::UnderAttack, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HouseRaidTest, TheFirstQualifyingHouseInTheObjectListIsRaided)
{
    LoadObjects(Object("Near", "game_house_bakery", 3, 1) + Object("Ruin", "game_house_bakery", 1, 0) +
                Object("First", "game_house_bakery", 2, 1) + Object("Second", "game_house_bakery", 0, 1) + Tower());
    // Near is two route points away and Ruin is at level 0, so both are passed over. Second is
    // farther off than First and would also do, but the earlier place in the list decides, not the
    // distance.
    EXPECT_EQ(Get<CGuardsmanHouseObject>("Tower2").ChooseRaidTarget(), &Get<CBaseHouseObject>("First"));
}

// Three ways to disturb the tower and whether its clock should still run.
struct SClockCase {
    const char* label;
    bool paused;
    bool taken;
    bool ordered;
    bool runs;
};

class RaidClockTest : public HouseRaidTest, public testing::WithParamInterface<SClockCase> {};

TEST_P(RaidClockTest, TheRaidClockRunsOnlyWhileTheTowerIsLeftInPeace)
{
    // The case is read once and its flags are applied after loading, since they act on the live
    // scene and tower.
    const SClockCase& c = GetParam();
    // The valdors' barracks stands, so that an order on the tower can be placed.
    LoadObjects(Object("Barracks", "game_house_barracks", 0, 1) + Tower());
    auto& tower = Get<CGuardsmanHouseObject>("Tower2");
    if (c.paused) scene->SetPaused(true);
    if (c.taken) tower.Take();
    if (c.ordered) {
        ASSERT_TRUE(scene->GetServices()->PlaceOrder(tower, CBasePathObject::kValdorTower));
    }
    // Taken after the flags are applied, so a change those steps make to the timer is not mistaken
    // for the clock running.
    const float before = tower.RaidTimer();
    EXPECT_EQ(tower.RaidClockRuns(), c.runs);
    // Run is the fixture's own, brought in by the using declaration, because testing::Test has a
    // private Run that would clash with it.
    Run(0.2f);
    if (c.runs) EXPECT_GT(tower.RaidTimer(), before);
    else EXPECT_FLOAT_EQ(tower.RaidTimer(), before);
}

// One case leaves the tower alone and the others set one flag each, so every flag must stop the
// clock by itself.
INSTANTIATE_TEST_SUITE_P(Clock, RaidClockTest,
                         testing::Values(SClockCase{"Playing", false, false, false, true},
                                         SClockCase{"Paused", true, false, false, false},
                                         SClockCase{"StormedAndDisabled", false, true, false, false},
                                         SClockCase{"TargetOfAnOrder", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HouseRaidTest, TheKickCostsTheHouseOneLevelAndEndsTheAttack)
{
    LoadObjects(Object("Bakery", "game_house_bakery", 2, 1) + Tower());
    auto& tower = Get<CGuardsmanHouseObject>("Tower2");
    auto& bakery = Get<CBaseHouseObject>("Bakery");
    // Starts the raid at once instead of waiting out the interval of 20 to 30 seconds.
    tower.TryRaid();
    CWorker* guardsman = tower.Guardsman();
    EXPECT_TRUE(guardsman->IsVisible());
    EXPECT_EQ(guardsman->GetOwnColor().A(), 255);
    EXPECT_EQ(guardsman->GetJob(), CWorker::GuardsmanWalk);
    EXPECT_EQ(guardsman->GetTarget(), &bakery);
    // The flag is off for as long as the raid is on and comes back when it ends, so the checks
    // after the loop look for the opposite.
    EXPECT_FALSE(bakery.IsSpeedAffected());
    EXPECT_EQ(scene->HousesUnderAttack(), std::vector<const CBasePathObject*>{&bakery});
    // The guardsman is already out, so a second call must neither send him again nor list the
    // house twice.
    tower.TryRaid();
    EXPECT_EQ(scene->HousesUnderAttack().size(), 1u) << "one raid at a time";
    // 200 units at 50 a second, then a kick of 2.5 times the house's work time.
    for (int frame = 0; frame < 1500 && guardsman->GetJob() != CWorker::ReturnHome; ++frame) {
        // The house counts as being taken during the kick; on the walk before it, the house is
        // just listed as under attack.
        if (guardsman->GetJob() == CWorker::GuardsmanKick) {
            EXPECT_TRUE(bakery.IsBeingTaken());
        }
        Frame(20);
    }
    // Tells whether the loop ended because the guardsman turned home or because it ran out of
    // frames. The walk alone takes 200 / 50 = 4 seconds.
    EXPECT_EQ(guardsman->GetJob(), CWorker::ReturnHome);
    EXPECT_EQ(bakery.GetLevel(), 0);
    // The bakery was loaded at level 1 without adding to the trophy, so the single count comes
    // from the drop to level 0.
    EXPECT_EQ(profile->progress["trophy_40"], 1) << "the drop is heard like any level change";
    EXPECT_TRUE(bakery.IsSpeedAffected());
    EXPECT_FALSE(bakery.IsBeingTaken());
    EXPECT_TRUE(scene->HousesUnderAttack().empty());
}

TEST_F(HouseRaidTest, AValdorSentAgainstTheRaidingGuardsmanSavesTheHouse)
{
    // The bakery comes first in the list, so the raid is on it and not on the barracks.
    LoadObjects(Object("Bakery", "game_house_bakery", 2, 1) + Object("Barracks", "game_house_barracks", 0, 1) +
                Tower());
    auto& tower = Get<CGuardsmanHouseObject>("Tower2");
    auto& bakery = Get<CBaseHouseObject>("Bakery");
    // The tower owns a separate object that stands for the guardsman as something to order an
    // attack on; its order kind and point change with the raid.
    velkar::CGuardsmanObject* target = tower.GuardsmanTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetOrderKind(), CBasePathObject::kNoOrder) << "nobody to fight before a raid";
    tower.TryRaid();
    CWorker* guardsman = tower.Guardsman();
    EXPECT_EQ(target->GetOrderKind(), CBasePathObject::kValdorGuardsman);
    EXPECT_EQ(target->GetPoint(), bakery.GetPoint()) << "the valdor meets him at the house";
    EXPECT_FALSE(target->BlocksRoad());
    // A click on the guardsman asks for a valdor; the level's order queue takes it.
    target->DispatchEvent(Xal::Event(Xal::Event::MouseUp), target);
    // The click leaves its order kind in the test economy's list; the test then places the same
    // order with the level's services itself.
    EXPECT_EQ(economy->orders, std::vector<int>{CBasePathObject::kValdorGuardsman});
    ASSERT_TRUE(scene->GetServices()->PlaceOrder(*target, CBasePathObject::kValdorGuardsman))
        << testing::PrintToString(scene->GetServices()->Refusals());
    // The guardsman becomes invisible when he is beaten, which ends the loop. The level check
    // below then shows that this happened before his kick was finished.
    for (int frame = 0; frame < 1500 && guardsman->IsVisible(); ++frame) Frame(20);
    EXPECT_FALSE(guardsman->IsVisible());
    EXPECT_FLOAT_EQ(guardsman->GetPosition().x, CGuardsmanHouseObject::kOffScreenX);
    EXPECT_EQ(bakery.GetLevel(), 1) << "the kick never landed";
    EXPECT_TRUE(scene->HousesUnderAttack().empty());
    EXPECT_FALSE(bakery.IsBeingTaken());
    EXPECT_TRUE(bakery.IsSpeedAffected());
    // With the guardsman gone there is nobody to fight, so the target must stop offering an order
    // until the next raid.
    EXPECT_EQ(target->GetOrderKind(), CBasePathObject::kNoOrder);
    // The next raid can be foiled the same way.
    tower.TryRaid();
    EXPECT_EQ(target->GetOrderKind(), CBasePathObject::kValdorGuardsman);
}

TEST_F(HouseRaidTest, AValdorStormingTheTowerMakesItsGuardsmanFaceHim)
{
    LoadObjects(Tower());
    auto& tower = Get<CGuardsmanHouseObject>("Tower2");
    CWorker* guardsman = tower.Guardsman();
    guardsman->SetPositionF(200.0f, 0.0f, 0.0f);
    // Direction 0 is none of the three expected values, so the first check already needs a real
    // turn.
    guardsman->SetDirection(0);
    // This valdor is made by hand and not taken from a barracks, so he needs the scene's roads,
    // world and type before he gets a job.
    CWorker valdor("Valdor", &scene->Roads());
    valdor.SetWorld(scene->GetWorkerWorld());
    valdor.SetType(velkar::kValdor);
    // The guardsman stands at (200, 0). A valdor at x -200 is on the side of smaller x and gives
    // 6, one at y 300 is on the side of larger y and gives 4, and one at x 400 gives 2.
    for (const auto& [x, y, facing] : {std::tuple{-200.0f, 0.0f, 6}, {200.0f, 300.0f, 4}, {400.0f, 0.0f, 2}}) {
        valdor.SetPositionF(x, y, 0.0f);
        valdor.SetTarget(&tower);
        // Position and target are set first because the turn happens inside this call: the
        // direction is read right after it, with no frame between.
        valdor.SetJob(CWorker::ValdorFightTower);
        EXPECT_EQ(guardsman->GetDirection(), facing) << x << "," << y;
    }
}

// A tower on the barracks level, the state of the barracks and the hints, and what TryRaid should
// do with them.
struct SHintCase {
    const char* label;
    const char* tower;
    bool barracks;
    int shownBefore; // a hint already shown, 0 none
    bool raids;
    int asked;       // the hint asked for, 0 none
};

class RaidHintTest : public HouseRaidTest, public testing::WithParamInterface<SHintCase> {};

TEST_P(RaidHintTest, OnTheBarracksLevelTowersWaitForTheValdorsAndExplainThemselvesOnce)
{
    const SHintCase& c = GetParam();
    LoadObjects(Object("Bakery", "game_house_bakery", 2, 1) +
                Object("Barracks", "game_house_barracks", 0, c.barracks ? 1 : 0) + Tower(c.tower));
    // The level number is set by hand after loading, as the special rule for towers applies to
    // kBarracksLevel.
    scene->SetLevel(CGuardsmanHouseObject::kBarracksLevel);
    velkar::CTutorialWindow& tutorial = scene->GetScriptHelper()->Tutorial();
    // Shown before the capture starts, so the text of this earlier hint cannot end up in the
    // output that is searched.
    if (c.shownBefore) tutorial.ShowTutorial(c.shownBefore);
    auto& tower = Get<CGuardsmanHouseObject>(c.tower);
    const std::string said = Captured([&] { tower.TryRaid(); });
    EXPECT_EQ(tower.Guardsman()->IsVisible(), c.raids);
    // Both hint numbers are looked for in each case: the one asked for must be printed and the
    // other must not. With asked at 0, neither may appear.
    for (int hint : {36, 37})
        EXPECT_EQ(said.find("hint " + std::to_string(hint)) != std::string::npos, hint == c.asked) << said;
}

// A barracks at level 0 is a ruin, so the tower waits and says nothing. Tower1 explains itself
// with hint 36 and Tower2 with 37. In the last case 37 was shown before, and that also silences
// Tower1, whose own hint would be 36; the raid still goes ahead.
INSTANTIATE_TEST_SUITE_P(Hints, RaidHintTest,
                         testing::Values(SHintCase{"NoBarracksNoRaid", "Tower1", false, 0, false, 0},
                                         SHintCase{"FirstTower", "Tower1", true, 0, true, 36},
                                         SHintCase{"OtherTower", "Tower2", true, 0, true, 37},
                                         SHintCase{"AlreadyExplained", "Tower1", true, 37, true, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
