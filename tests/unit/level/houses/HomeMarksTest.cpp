/*
 * Checks how houses show which of their workers are at home. The main house and the taxer house
 * are asked for a lamp per worker, while valdors stand as image objects in the level art. Two
 * cases place real orders and run frames so that workers leave and return by themselves; the
 * others call ShowWorkerAtHome directly and compare the marks before and after. The expected
 * vectors follow the order of the worker types, residents or figures.
 */
#include "Game/level/orders/LevelServices.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/WorkerHouses.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"

namespace {

using velkar::CBasePathObject;
using velkar::CWorker;

class HomeMarksTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    HomeMarksTest()
    {
        // Building a ruined bakery costs one wood, so the amount of wood a case adds is also the
        // number of bakeries it can have built.
        Configure(R"(<element id="game_house_bakery_0_need" type="string" value="wood|1"/>)");
        for (const char* folder : {"main", "bakery", "taxer", "barracks"})
            for (int level = 0; level <= 4; ++level)
                WriteImage(std::string("images/buildings/summer/") + folder + "/level_" + std::to_string(level) + ".png",
                           40, 40);
    }
    // Walks the worker types from kHeroine to kAramis in order, so entry 0 is the heroine. The
    // expected vectors have four entries, which also pins the length of that range.
    std::vector<bool> MainMarks(const velkar::CMainHouseObject& main) const
    {
        std::vector<bool> shown;
        for (int type = velkar::kHeroine; type <= velkar::kAramis; ++type) shown.push_back(main.IsHomeMarkShown(type));
        return shown;
    }
};

TEST_F(HomeMarksTest, AWorkerSentOutLosesItsLampAndLightsItAgainAtHome)
{
    LoadObjects(R"(<object id="Main" resource_id="game_house_main" point="0" x="-200" y="0" level="2" is_main="true"/>
                   <object id="Bakery" resource_id="game_house_bakery" point="2" x="0" y="0" level="0"/>)");
    auto& main = Get<velkar::CMainHouseObject>("Main");
    ASSERT_EQ(scene->GetMainHouse(), &main);
    // At level 2 the main house has unlocked its first two workers, hence two lit lamps and two
    // dark ones.
    EXPECT_EQ(MainMarks(main), (std::vector<bool>{true, true, false, false})) << "only unlocked workers are in";
    economy->AddResource(velkar::kWood, 1);
    ASSERT_TRUE(scene->GetServices()->PlaceOrder(Get("Bakery"), CBasePathObject::kBuildOrRepair));
    // The order is handed to a worker during a frame, so one has to pass before the jobs are read.
    Frame(20);
    CWorker& heroine = *scene->Workers()[0];
    // This must stop the test on failure: were the heroine still Free, the loop below would end at
    // once and the last check would find the lamp lit without her having left.
    ASSERT_EQ(heroine.GetJob(), CWorker::WalkToBuild);
    EXPECT_EQ(MainMarks(main), (std::vector<bool>{false, true, false, false}));
    // The cap on frames keeps a worker who never returns from hanging the test; the assert below
    // then fails instead.
    for (int frame = 0; frame < 1000 && heroine.GetJob() != CWorker::Free; ++frame) Frame(20);
    ASSERT_EQ(heroine.GetJob(), CWorker::Free);
    EXPECT_EQ(MainMarks(main), (std::vector<bool>{true, true, false, false}));
}

TEST_F(HomeMarksTest, AWorkerTheMainHouseUnlockedTakesTheNextOrder)
{
    LoadObjects(R"(<object id="Main" resource_id="game_house_main" point="0" x="-200" y="0" level="2" is_main="true"/>
                   <object id="Near" resource_id="game_house_bakery" point="2" x="0" y="0" level="0"/>
                   <object id="Far" resource_id="game_house_bakery" point="4" x="200" y="0" level="0"/>)");
    auto& main = Get<velkar::CMainHouseObject>("Main");
    // Hidden is the job of an unlocked worker who waits inside, as opposed to Locked. The case
    // starts from it to show that such a worker can be sent out.
    ASSERT_EQ(scene->Workers()[1]->GetJob(), CWorker::Hidden);
    economy->AddResource(velkar::kWood, 2);
    ASSERT_TRUE(scene->GetServices()->PlaceOrder(Get("Near"), CBasePathObject::kBuildOrRepair));
    ASSERT_TRUE(scene->GetServices()->PlaceOrder(Get("Far"), CBasePathObject::kBuildOrRepair));
    // Both orders wait when this frame runs, so one worker cannot serve them and the second has to
    // come out too.
    Frame(20);
    EXPECT_EQ(scene->Workers()[0]->GetJob(), CWorker::WalkToBuild);
    EXPECT_EQ(scene->Workers()[1]->GetJob(), CWorker::WalkToBuild);
    EXPECT_EQ(MainMarks(main), (std::vector<bool>{false, false, false, false}));
}

// On the last level a valdor coming home shows the first hidden figure of the level art and
// one leaving hides the first shown; on any other level the figures stay as the art has them.
TEST_F(HomeMarksTest, ValdorsAtHomeStandAsTheFiguresOfTheLastLevel)
{
    WriteImage("images/test/valdor.png", 16, 32);
    // The figures are added with hide set, so the level starts with none shown and each one that
    // appears is the work of ShowWorkerAtHome.
    std::string art = R"(<scene><object type="container" id="sortable"/>)";
    for (const char* figure : {"valdor_1", "valdor_2", "valdor_3"})
        art += std::string(R"(<object type="image" id=")") + figure + R"(" texture="images/test/valdor.png" hide="true"/>)";
    art += "</scene>";
    const std::string roads = R"xml(<config startup=""/>
<points><point id="0" x="-200" y="0"/><point id="1" x="0" y="0"/><point id="2" x="200" y="0"/></points>
<pairs><pair p1="0" p2="1"/><pair p1="1" p2="2"/></pairs>
<objects><object id="Home" resource_id="game_house_main" point="0" x="-200" y="0" level="1" is_main="true"/>
<object id="Barracks" resource_id="game_house_barracks" point="2" x="200" y="0" level="2"/></objects>)xml";
    // The same roads and art are loaded under both numbers. Level 45 is the last one, and level 7
    // is the control where the same calls must change nothing.
    for (const int level : {45, 7}) {
        WriteLevel(level, roads, art);
        Load(level);
        ClickCatcher();
        Frame(16);
        // Reads the figures from left to right as named; a figure that cannot be found counts as
        // not shown.
        const auto shown = [this] {
            std::vector<bool> figures;
            for (const char* figure : {"valdor_1", "valdor_2", "valdor_3"}) {
                const Xal::CBaseObject* object = scene->GetChild(figure, true);
                figures.push_back(object && object->IsVisible());
            }
            return figures;
        };
        auto& barracks = Get<velkar::CWorkerHouseObject>("Barracks");
        // Residents 0 to 2 are indexed below, so a shorter list has to end the test here.
        ASSERT_GE(barracks.Residents().size(), 3u) << level;
        const bool last = level == 45;
        EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << level;
        velkar::ShowWorkerAtHome(*barracks.Residents()[0], true);
        velkar::ShowWorkerAtHome(*barracks.Residents()[1], true);
        EXPECT_EQ(shown(), (std::vector<bool>{last, last, false})) << level;
        velkar::ShowWorkerAtHome(*barracks.Residents()[0], false);
        // Resident 0 leaving hides valdor_1 as the first figure shown, which leaves valdor_2
        // standing alone.
        EXPECT_EQ(shown(), (std::vector<bool>{false, last, false})) << level;
        // More valdors at home than figures: the art shows what it has.
        for (int i = 0; i < 4; ++i) velkar::ShowWorkerAtHome(*barracks.Residents()[size_t(i % 3)], true);
        // The four calls go to residents 0, 1, 2 and 0. With valdor_2 already shown, the first two
        // calls fill valdor_1 and valdor_3, and the other two find no hidden figure left.
        EXPECT_EQ(shown(), (std::vector<bool>{last, last, last})) << level;
        // A worker of the main house never takes a figure.
        velkar::ShowWorkerAtHome(*scene->Workers()[0], false);
        EXPECT_EQ(shown(), (std::vector<bool>{last, last, last})) << level;
    }
}

// One state of the taxer house with the lamps it should show; marks holds one entry per resident,
// in the order of Residents().
struct STaxerCase {
    const char* label;
    int level;
    int sentOut; // index of a taxer out on an order, -1 none
    std::vector<bool> marks;
};

class TaxerMarksTest : public HomeMarksTest, public testing::WithParamInterface<STaxerCase> {};

TEST_P(TaxerMarksTest, TheTaxerHouseLightsTheLampsOfUnlockedTaxersInside)
{
    const STaxerCase& c = GetParam();
    // The init script sets the top level to 3, so that the case which loads the house at level 3
    // stays within its range.
    LoadObjects(R"(<object id="Taxer" resource_id="game_house_taxer" point="2" x="0" y="0" level=")" +
                std::to_string(c.level) +
                R"x(" init_script="g_GameHelper:CastToBaseHouseObject(this):SetMaxLevel(3)"/>)x");
    auto& house = Get<velkar::CTaxerHouseObject>("Taxer");
    if (c.sentOut >= 0) {
        CWorker& taxer = *house.Residents()[size_t(c.sentOut)];
        // No order is placed here, so the job and the lamp are both set by hand to put the taxer
        // outside.
        taxer.SetJob(CWorker::WalkToPickUp);
        velkar::ShowWorkerAtHome(taxer, false);
    }
    std::vector<bool> shown;
    // Comparing whole vectors also checks the number of residents: a ruin has its three taxers
    // too, just with no lamp lit.
    for (size_t i = 0; i < house.Residents().size(); ++i) shown.push_back(house.IsHomeMarkShown(i));
    EXPECT_EQ(shown, c.marks);
}

// Level 2 lights the first two lamps. At level 3 all three taxers are unlocked, and sending out
// index 1 leaves a gap in the middle, which shows that the lamp belongs to that taxer and not to a
// count.
INSTANTIATE_TEST_SUITE_P(Taxers, TaxerMarksTest,
                         testing::Values(STaxerCase{"Ruin", 0, -1, {false, false, false}},
                                         STaxerCase{"LevelTwo", 2, -1, {true, true, false}},
                                         STaxerCase{"OneOut", 3, 1, {true, false, true}}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
