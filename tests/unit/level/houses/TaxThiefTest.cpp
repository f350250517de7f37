/*
 * Plays out the theft of a tax house's gold on a five-point line: the order in which thief points
 * are tried, what becomes of the thief when the gold is taken before he reaches it, and the hint
 * that follows his setting off. A test loads the level through LoadTaxHouse, fetches the house and
 * its thief from the scene, advances time with Run and then reads jobs, trophy progress or
 * captured output. Loading has to come first, because the house, the thief and the tutorial are
 * all reached through the loaded scene.
 */
#include "Game/level/script/GameLuaHelper.h"
#include "Game/meta/tutorial/TutorialWindow.h"
#include "Game/level/script/ScriptClasses.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/ProducingHouses.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"

#include <algorithm>

namespace {

using velkar::CTaxHouseObject;
using velkar::CWorker;

// The line 0 - 1 - 2 - 3 - 4 with the tax house on 2 and thief points registered by the
// points' own scripts (in point order: 0 first, then 3 and 4).
class TaxThiefTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    using testsupport::ObjectLevelFixture::Run;
    // Runs before the test body, so the configuration, image and blocker type are in place when
    // the level is loaded. The production time of 0.5 s is what lets a run of 0.6 s end with gold
    // on the ground.
    TaxThiefTest()
    {
        Configure(R"(<element id="building_production_time" type="float" value="0.5"/>
                     <element id="game_house_tax_house_1_give" type="string" value="gold|2"/>)");
        WriteImage("images/buildings/summer/tax_house/level_1.png", 40, 40);
        // A plain road object closes its point.
        velkar::CPathObjectFactory::Instance().Register("thief_test_blocker",
                                                        [] { return std::make_unique<velkar::CBasePathObject>(); });
    }
    // blockFirst: an object on point 1 cuts the first thief point off.
    void LoadTaxHouse(bool blockFirst)
    {
        // The script text sits inside a double-quoted XML attribute, so the Lua string in it takes
        // single quotes.
        const auto thief = [](int id) {
            return "script_init=\"g_GameHelper:AddThiefPoint(g_Point, 'p" + std::to_string(id) + "')\"";
        };
        const std::string roads = R"xml(<config startup=""/><points>
  <point id="0" x="-200" y="0" )xml" + thief(0) + R"xml(/><point id="1" x="-100" y="0"/>
  <point id="2" x="0" y="0"/><point id="3" x="100" y="0" )xml" + thief(3) + R"xml(/>
  <point id="4" x="200" y="0" )xml" + thief(4) + R"xml(/>
</points>
<pairs><pair p1="0" p2="1"/><pair p1="1" p2="2"/><pair p1="2" p2="3"/><pair p1="3" p2="4"/></pairs>
<objects><object id="Home" resource_id="objects_test_home" point="0" x="-200" y="0"/>
<object id="Tax" resource_id="game_house_tax_house" point="2" x="0" y="0" level="1"/>)xml" +
                                  (blockFirst ? R"(<object id="Rock" resource_id="thief_test_blocker" point="1" x="-100" y="0"/>)"
                                              : "") +
                                  "</objects>";
        WriteLevel(7, roads);
        Load(7);
        ClickCatcher();
        Frame(16);
    }
    // Reached through the scene, so it can be called only after a level is loaded.
    velkar::CTutorialWindow& Tutorial() { return scene->GetScriptHelper()->Tutorial(); }
    // Holds only what these frames print. Two calls in a row therefore split the output into an
    // earlier and a later stretch.
    std::string RunCaptured(float seconds)
    {
        return Captured([&] { Run(seconds); });
    }
};

// The order lists positions among the registered points, so 0, 1, 2 stand for road points 0, 3 and
// 4. Once the second hint has been shown, the order varies from call to call.
TEST_F(TaxThiefTest, ThiefPointsAreTriedInTheirOrderUntilTheHintsHaveBeenShown)
{
    LoadTaxHouse(false);
    auto& tax = Get<CTaxHouseObject>("Tax");
    ASSERT_EQ(scene->ThiefPoints().size(), 3u);
    EXPECT_EQ(tax.ThiefPointOrder(), (std::vector<size_t>{0, 1, 2}));
    Tutorial().ShowTutorial(CTaxHouseObject::kOtherPointHint);
    // A shuffle of three can come out as 0, 1, 2 again, so one unchanged order proves nothing and
    // up to 20 are drawn. Sorting each one shows that no position is lost or doubled.
    bool shuffled = false;
    for (int attempt = 0; attempt < 20 && !shuffled; ++attempt) {
        std::vector<size_t> order = tax.ThiefPointOrder();
        shuffled = order != std::vector<size_t>{0, 1, 2};
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2})) << "every point is still tried once";
    }
    EXPECT_TRUE(shuffled);
}

TEST_F(TaxThiefTest, GoldCollectedWhileTheThiefRunsForItStopsHimAndCountsForTheThiefCatcher)
{
    LoadTaxHouse(false);
    auto& tax = Get<CTaxHouseObject>("Tax");
    CWorker* thief = tax.Thief();
    ASSERT_NE(thief, nullptr);
    // Thirty frames of 20 ms: the gold is out after 0.5 s and the thief, 200 units away, has
    // barely started.
    Run(0.6f);
    ASSERT_EQ(thief->GetJob(), CWorker::WalkToPickUp);
    ASSERT_NE(tax.GetProduct(), nullptr);
    // What a worker's pick-up of the gold does.
    EXPECT_TRUE(tax.GetProduct()->RunAction("take_action"));
    EXPECT_EQ(thief->GetJob(), CWorker::ReturnHome);
    EXPECT_EQ(thief->GetTarget(), nullptr);
    EXPECT_EQ(profile->progress["trophy_28"], 1);
    // Gold collected with no thief on his way is no catch.
    thief->SetJob(CWorker::Locked);
    // Brings out the next gold without running a frame, so the thief is still locked when it is
    // taken and the count stays at 1.
    ASSERT_TRUE(tax.FinishCycleNow());
    ASSERT_NE(tax.GetProduct(), nullptr);
    EXPECT_TRUE(tax.GetProduct()->RunAction("take_action"));
    EXPECT_EQ(profile->progress["trophy_28"], 1);
}

TEST_F(TaxThiefTest, AThiefWhoGetsTheGoldFirstCountsForNoCatch)
{
    LoadTaxHouse(false);
    CWorker* thief = Get<CTaxHouseObject>("Tax").Thief();
    ASSERT_NE(thief, nullptr);
    // 200 units at no more than 155 a second: he has it within two seconds and runs home.
    for (int i = 0; i < 40 && thief->GetJob() != CWorker::CarryHome; ++i) Run(0.1f);
    // The loop gives up after 40 steps of 0.1 s, so a thief who never arrives fails here instead
    // of hanging the test.
    EXPECT_EQ(thief->GetJob(), CWorker::CarryHome);
    // Time for the run home, so that a catch credited late would show as well.
    Run(3.0f);
    EXPECT_EQ(profile->progress["trophy_28"], 0);
}

struct SHintCase {
    const char* label;
    bool blockFirst;   // the first point has no route
    int shownBefore;   // 0: none
    // -1 leaves the start unchecked.
    int startPoint;    // where the thief sets off
    int asked;         // the hint asked for after a second, 0 none
};

class ThiefHintTest : public TaxThiefTest, public testing::WithParamInterface<SHintCase> {};

// Output is captured in two stretches: 0.6 s in which he sets off and must stay silent, then 1.1 s
// in which the one-second delay runs out.
TEST_P(ThiefHintTest, ASecondAfterTheThiefSetsOffHisHintIsShownOnce)
{
    const SHintCase& c = GetParam();
    LoadTaxHouse(c.blockFirst);
    // Shown before any capture starts, so this text cannot be mistaken for the thief's hint.
    if (c.shownBefore) Tutorial().ShowTutorial(c.shownBefore);
    CWorker* thief = Get<CTaxHouseObject>("Tax").Thief();
    ASSERT_NE(thief, nullptr);
    std::string said = RunCaptured(0.6f);
    ASSERT_EQ(thief->GetJob(), CWorker::WalkToPickUp) << "the gold appeared and the thief set off";
    if (c.startPoint >= 0) {
        EXPECT_EQ(thief->GetHomePoint(), c.startPoint);
    }
    EXPECT_EQ(said.find("hint "), std::string::npos) << "not yet: " << said;
    said = RunCaptured(1.1f);
    // Both hints are looked for, so showing the wrong one fails as surely as showing none.
    for (int hint : {CTaxHouseObject::kFirstPointHint, CTaxHouseObject::kOtherPointHint})
        EXPECT_EQ(said.find("hint " + std::to_string(hint)) != std::string::npos, hint == c.asked) << said;
}

// With the rock on point 1, point 0 is cut off from the house and the thief starts from point 3,
// the next in order. In the last case that order is no longer fixed, hence the -1.
INSTANTIATE_TEST_SUITE_P(Hints, ThiefHintTest,
                         testing::Values(SHintCase{"FirstPoint", false, 0, 0, CTaxHouseObject::kFirstPointHint},
                                         SHintCase{"FirstPointHasNoRoute", true, 0, 3,
                                                   CTaxHouseObject::kOtherPointHint},
                                         SHintCase{"OtherPointHintShownBefore", true, CTaxHouseObject::kOtherPointHint, -1, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
