#include "Engine/core/Utf.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/orders/LevelSeams.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/workers/WorkerWorld.h"
#include "Game/level/objects/LevelEconomy.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"
#include "tools/autoplay/PlayChooser.h"
#include "tools/autoplay/choices/Lifts.h"
#include "Game/level/houses/BaseHouseObject.h"

#include <pugixml.hpp>

namespace {

using velkar::CBasePathObject;
using velkar::CLevelServices;

// A pile the workers carry home: 5 wood, 2 food to order.
class CTestPile : public CBasePathObject {
public:
    int GetOrderKind() const override { return kPickUp; }
    void LoadExtra(const pugi::xml_node&) override
    {
        SupplyGiveList({{velkar::kWood, 5, "wood"}});
        SetArtSize(40.0f, 40.0f);
        SetClickable(true);
    }
};

// A stone on the road that counts for the clean-road goal.
class CTestObstacle : public CBasePathObject {
public:
    int GetOrderKind() const override { return kBreakAndCarry; }
    void LoadExtra(const pugi::xml_node&) override
    {
        workDuration = 0.5f;
        Economy().AddObstacle();
        SetArtSize(40.0f, 40.0f);
        SetClickable(true);
    }
    void Take() override
    {
        CBasePathObject::Take();
        Economy().CreditCleanRoad();
    }
};

// The line 0 - 1 - 2 - 3 - 4 with the end point on 4 and the main house (not an object of the
// game) on 0, below the test HUD's elements.
std::string Roads(const std::string& objects, const std::string& startup, const std::string& pointOne = "")
{
    return R"xml(<config startup=")xml" + startup + R"xml("/>
<points>
  <point id="0" x="-200" y="150"/><point id="1" x="-100" y="150" )xml" + pointOne + R"xml(/><point id="2" x="0" y="150"/>
  <point id="3" x="100" y="150"/><point id="4" x="200" y="150" script_init="g_GameHelper:RegisterEndPoint(g_Point)"/>
</points>
<pairs><pair p1="0" p2="1"/><pair p1="1" p2="2"/><pair p1="2" p2="3"/><pair p1="3" p2="4"/></pairs>
<objects><object id="Home" resource_id="services_test_house" point="0" x="-200" y="150" is_main="true"/>)xml" +
           objects + "</objects>";
}

class LevelServicesTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    LevelServicesTest()
    {
        auto& factory = velkar::CPathObjectFactory::Instance();
        factory.Register("services_test_pile", [] { return std::make_unique<CTestPile>(); });
        factory.Register("game_obstacle_services_test", [] { return std::make_unique<CTestObstacle>(); });
    }
    // Loads level 8 with the objects and the startup script, and starts it.
    std::string Start(const std::string& objects, const std::string& startup = "g_GameResources:Init(0, 0, 0, 0, 0)",
                      const std::string& pointOne = "")
    {
        WriteLevel(8, Roads(objects, startup, pointOne));
        const std::string out = Load(8);
        ClickCatcher();
        for (int i = 0; i < 15; ++i) Frame(40); // the opening fade takes clicks for a while
        return out;
    }
    CBasePathObject& Get(const std::string& id)
    {
        for (CBasePathObject* object : scene->Objects())
            if (object->GetId() == id) return *object;
        throw std::runtime_error("no object " + id);
    }
    // A player's click on the object's picture, through the scene's input routing.
    void Click(const std::string& id)
    {
        engine->input.mouse = autoplay::PictureCentre(Get(id));
        // The first move may only take the mouse off the object it was over.
        scene->OnMouseMove();
        scene->OnMouseMove();
        scene->OnMouseDown(0);
        scene->OnMouseUp(0);
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) Frame(40);
    }
    CLevelServices& Services() { return *scene->GetServices(); }
    int Wood() { return scene->GetResources()->Get(velkar::kWood); }
    std::vector<Xal::CGraphicsObject*> Arrows()
    {
        std::vector<Xal::CGraphicsObject*> found;
        Xal::CBaseObject* layer = scene->GetSortable();
        for (size_t i = 0; i < layer->ChildCount(); ++i)
            if (auto* arrow = dynamic_cast<Xal::CGraphicsObject*>(layer->ChildAt(i)); arrow && arrow->GetId() == "Arrow")
                found.push_back(arrow);
        return found;
    }
};

TEST_F(LevelServicesTest, WithoutAMainHouseTheWorkersLiveOnItsPoint)
{
    const std::string out = Start("");
    EXPECT_NE(out.find("the main house is not loaded"), std::string::npos) << out;
    const velkar::CWorker& first = *scene->Workers()[0];
    EXPECT_EQ(first.GetCurrentPoint(), 0);
    EXPECT_EQ(first.MainHousePoint(), 0);
    EXPECT_EQ(Services().HomePoint(velkar::WorkerFamily::Ordinary), 0);
}

// "next" opens the next level before the one it replaces is destroyed: each level keeps its
// own economy and worker world, and the old one's going leaves the new one's objects working.
TEST_F(LevelServicesTest, TwoLevelsAliveAtOnceKeepTheirOwnServices)
{
    const std::string pile = R"(<object id="Pile" resource_id="services_test_pile" point="2" x="0" y="150"/>)";
    WriteLevel(9, Roads(pile, "g_GameResources:Init(0, 0, 0, 0, 0)"));
    Start(pile);
    velkar::CSceneVelkar* first = scene;
    first->NextLevel();
    scene = velkar::CSceneVelkar::Current();
    ASSERT_NE(scene, first);
    ASSERT_EQ(scene->GetLevel(), 9);
    ASSERT_NE(scene->GetEconomy(), nullptr);
    EXPECT_NE(scene->GetEconomy(), first->GetEconomy());
    EXPECT_NE(scene->GetWorkerWorld(), first->GetWorkerWorld());
    for (CBasePathObject* object : scene->Objects()) EXPECT_EQ(&object->Economy(), scene->GetEconomy());
    for (velkar::CWorker* worker : scene->Workers()) EXPECT_EQ(&worker->World(), scene->GetWorkerWorld());
    for (int i = 0; i < 15; ++i) Frame(40); // the first level is deleted on the way
    ClickCatcher();
    for (int i = 0; i < 15; ++i) Frame(40);
    Click("Pile");
    EXPECT_EQ(Services().OrdersPlaced(), 1);
    EXPECT_TRUE(Services().IsQueued(Get("Pile")));
}

// Level scripts may destroy their own object or clear the whole scene at any of their
// moments: the level holds no pointer to what is gone and runs on.
struct SRemovalCase {
    const char* label;
    const char* pileAttributes;
    const char* startup;
    const char* pointOne; // attributes of the road point the worker passes on its way
    bool sceneCleared;
};

class LevelScriptRemovalTest : public LevelServicesTest, public testing::WithParamInterface<SRemovalCase> {};

TEST_P(LevelScriptRemovalTest, TheLevelRunsOnWithoutWhatAScriptRemoved)
{
    const SRemovalCase& c = GetParam();
    Start(std::string(R"(<object id="Pile" resource_id="services_test_pile" point="2" x="0" y="150" )") +
              c.pileAttributes + "/>",
          std::string("g_GameResources:Init(0, 0, 0, 0, 0)\n") + c.startup, c.pointOne);
    const auto pileLeft = [this] {
        return std::any_of(scene->Objects().begin(), scene->Objects().end(),
                           [](const CBasePathObject* object) { return object->GetId() == "Pile"; });
    };
    // The player orders the pile if it is there, and the level goes on for a while.
    if (pileLeft()) Click("Pile");
    Run(150);
    EXPECT_FALSE(pileLeft());
    EXPECT_EQ(scene->Workers().empty(), c.sceneCleared);
    EXPECT_EQ(scene->GetSortable() == nullptr, c.sceneCleared);
    EXPECT_FALSE(scene->FindPath(0, 4).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LevelScriptRemovalTest,
    testing::Values(SRemovalCase{"InitDestroysItself", R"x(init_script="this:Destroy()")x", "", "", false},
                    SRemovalCase{"StartupClearsTheScene", "", "g_Scene:RemoveAllChilds()", "", true},
                    SRemovalCase{"TakeClearsTheScene", R"x(take_script="g_Scene:RemoveAllChilds()")x", "", "", true},
                    SRemovalCase{"StepClearsTheScene", "", "", R"x(script_step="g_Scene:RemoveAllChilds()")x", true}),
    [](const testing::TestParamInfo<SRemovalCase>& info) { return info.param.label; });

// Counters from scripts stay within what the HUD can show, whatever the script asks.
TEST_F(LevelServicesTest, CountersStayWithinTheirRangeWithAMessage)
{
    Start("");
    testing::internal::CaptureStdout();
    testsupport::ScriptRunner(engine->scripts).Script("g_GameResources:Init(0/0, 1e300, -1e300, 2147483647, 7)");
    velkar::CGameResourcesManager& counters = *scene->GetResources();
    counters.Add(velkar::kIron, 1);
    counters.Spend(velkar::kGold, 2000000000);
    const std::string out = testing::internal::GetCapturedStdout();
    using Counters = velkar::CGameResourcesManager;
    for (int kind = 0; kind < Counters::kKinds; ++kind) {
        EXPECT_GE(counters.Get(kind), Counters::kMinCounter) << kind;
        EXPECT_LE(counters.Get(kind), Counters::kMaxCounter) << kind;
    }
    EXPECT_EQ(counters.Get(velkar::kFood), 0);
    EXPECT_EQ(counters.Get(velkar::kIron), Counters::kMaxCounter);
    EXPECT_EQ(counters.Get(velkar::kGold), Counters::kMinCounter);
    EXPECT_NE(out.find("Info: Init: 2147483647 iron is outside -99999..999999; 999999 is used"), std::string::npos) << out;
    EXPECT_NE(out.find("Info: iron: 1000000 is outside -99999..999999; the counter stays at 999999"), std::string::npos)
        << out;
}

TEST_F(LevelServicesTest, AClickedPileIsCarriedHomeAndCounted)
{
    Start(R"(<object id="Pile" resource_id="services_test_pile" point="2" x="0" y="150"/>)",
          "g_GameResources:Init(0, 0, 0, 0, 0)\ng_GameTasks:AddTask(E_TASK_WOOD, 20)");
    Click("Pile");
    EXPECT_EQ(Services().OrdersPlaced(), 1);
    ASSERT_TRUE(Services().IsQueued(Get("Pile")));
    Run(1); // the arrow joins the level on its next update
    const std::vector<Xal::CGraphicsObject*> arrows = Arrows();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->GetLayer(), CLevelServices::kArrowLayer);
    Run(9);
    EXPECT_FLOAT_EQ(arrows[0]->GetScale().x, CLevelServices::kArrowScale);
    EXPECT_EQ(scene->Workers()[0]->GetTarget(), &Get("Pile"));
    for (int i = 0; i < 400 && Wood() == 0; ++i) Frame(40);
    EXPECT_EQ(Wood(), 5);
    EXPECT_EQ(scene->GetGameTasks()->Tasks()[0].progress, 5);
    EXPECT_FALSE(Services().IsQueued(Get("Pile")));
    EXPECT_NE(scene->GetSortable()->GetChild("PopUp_Image", false), nullptr);
    Run(20);
    EXPECT_TRUE(Arrows().empty());
    EXPECT_TRUE(scene->Workers()[0]->IsFree());
}

struct SRefusalCase {
    const char* name;
    const char* objects;
    const char* first;  // clicked first, when not empty
    const char* second; // the refused click
    const char* reason;
};

class OrderRefusals : public LevelServicesTest, public testing::WithParamInterface<SRefusalCase> {};

TEST_P(OrderRefusals, AreShownCountedAndTakeNothing)
{
    const SRefusalCase& c = GetParam();
    Start(c.objects, "g_GameResources:Init(0, 0, 0, 0, 0)");
    if (*c.first) {
        Click(c.first);
        Run(1); // a worker takes the order
    }
    const int placed = Services().OrdersPlaced();
    Click(c.second);
    EXPECT_EQ(Services().OrdersPlaced(), placed);
    EXPECT_EQ(Services().Refusals().at(c.reason), 1);
    EXPECT_FALSE(Services().IsQueued(Get(c.second)));
    EXPECT_EQ(Wood(), 0);
    Xal::CBaseObject* panel = scene->GetChild("DescriptionManager", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OrderRefusals,
    testing::Values(
        SRefusalCase{"EveryWorkerBusy",
                     R"(<object id="A" resource_id="services_test_pile" point="1" x="-100" y="150"/>
                        <object id="B" resource_id="services_test_pile" point="1" x="-100" y="250"/>)",
                     "A", "B", "no_free_worker"},
        SRefusalCase{"BehindAnObstacle",
                     R"(<object id="Stone" resource_id="game_obstacle_services_test" point="2" x="0" y="150"/>
                        <object id="Far" resource_id="services_test_pile" point="3" x="100" y="150"/>)",
                     "", "Far", "path_blocked"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SSecondClickCase {
    const char* name;
    int framesBetween; // the worker starts on the next update
    int foodAfter;
    bool queuedAfter;
};

class SecondClickOnAPile : public LevelServicesTest, public testing::WithParamInterface<SSecondClickCase> {};

TEST_P(SecondClickOnAPile, TakesBackAnOrderOnlyBeforeTheWorkerStarts)
{
    const SSecondClickCase& c = GetParam();
    pugi::xml_document config;
    config.load_string(R"(<config><element id="services_test_pile_need" type="string" value="food|2"/></config>)");
    engine->config.LoadFromNode(config.document_element());
    Start(R"(<object id="Pile" resource_id="services_test_pile" point="1" x="-100" y="150"/>)",
          "g_GameResources:Init(5, 0, 0, 0, 0)");
    Click("Pile");
    EXPECT_EQ(scene->GetResources()->Get(velkar::kFood), 3);
    Run(c.framesBetween);
    Click("Pile");
    EXPECT_EQ(scene->GetResources()->Get(velkar::kFood), c.foodAfter);
    EXPECT_EQ(Services().IsQueued(Get("Pile")), c.queuedAfter);
    EXPECT_EQ(Services().OrdersPlaced(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondClickOnAPile,
                         testing::Values(SSecondClickCase{"BeforeTheWorkerStarts", 0, 5, false},
                                         SSecondClickCase{"AfterTheWorkerStarts", 2, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelServicesTest, TheLastGoalEndsTheLevelWithOrdersStillQueued)
{
    profile->mode = velkar::kModeMulticlick;
    Start(R"(<object id="Near" resource_id="game_obstacle_services_test" point="1" x="-100" y="150"/>
             <object id="Pile" resource_id="services_test_pile" point="0" x="-200" y="250"/>)",
          "g_GameResources:Init(0, 0, 0, 0, 0)\ng_GameTasks:AddTask(E_TASK_CLEAN_ROAD, 1)");
    Click("Near");
    Click("Pile");
    EXPECT_EQ(Services().OrdersPlaced(), 2);
    for (int i = 0; i < 400 && !scene->IsLevelFinished(); ++i) Frame(40);
    ASSERT_TRUE(scene->IsLevelFinished());
    Run(1);
    // The order being served is over; the one nobody took stays.
    EXPECT_FALSE(Services().IsQueued(Get("Near")));
    EXPECT_TRUE(Services().IsQueued(Get("Pile")));
    // Clicks no longer place orders; the workers walk to the end and the level is won.
    Click("Pile");
    EXPECT_EQ(Services().OrdersPlaced(), 2);
    for (int i = 0; i < 400 && !scene->GetChild("level_won", false); ++i) Frame(40);
    auto* won = dynamic_cast<Xal::CLabelObject*>(scene->GetChild("level_won", false));
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(Xal::Utf16ToUtf8(won->GetText()), std::to_string(scene->StarRating()));
    EXPECT_EQ(scene->Workers()[0]->GetCurrentPoint(), 4);
}

TEST_F(LevelServicesTest, TheDwarfOfANewSmithyTakesHisFirstJob)
{
    Start(R"xml(<object id="Smithy" resource_id="game_house_blacksmith" point="1" x="-100" y="150" level="0"/>
             <object id="Sledge" resource_id="game_scripted_repaired" point="4" x="200" y="150"
                     init_script="g_GameHelper:CastToRepaired(this):SetType(2)"/>)xml",
          "g_GameResources:Init(20, 20, 20, 20, 20)");
    EXPECT_FALSE(Services().PlaceOrder(Get("Sledge"), CBasePathObject::kDwarfRepair)) << "no dwarf before the smithy";
    ASSERT_TRUE(Services().PlaceOrder(Get("Smithy"), CBasePathObject::kBuildOrRepair));
    for (int i = 0; i < 400 && !Services().FirstFree(velkar::WorkerFamily::Dwarf); ++i) Frame(40);
    ASSERT_NE(Services().FirstFree(velkar::WorkerFamily::Dwarf), nullptr) << "the smithy lets its dwarf out";
    ASSERT_TRUE(Services().PlaceOrder(Get("Sledge"), CBasePathObject::kDwarfRepair));
    for (int i = 0; i < 600 && !Get("Sledge").IsTaken(); ++i) Frame(40);
    EXPECT_TRUE(Get("Sledge").IsTaken()) << "the dwarf walks out of the smithy and mends it";
}

TEST_F(LevelServicesTest, AnOrderOnAnObjectAScriptRemovedIsDropped)
{
    profile->mode = velkar::kModeMulticlick;
    Start(R"(<object id="A" resource_id="services_test_pile" point="1" x="-100" y="150"/>
             <object id="B" resource_id="services_test_pile" point="1" x="-100" y="250"/>)");
    Click("A");
    Click("B");
    ASSERT_EQ(Services().Orders().Entries().size(), 2u);
    Run(2);
    testing::internal::CaptureStdout();
    testsupport::ScriptRunner runner(engine->scripts);
    EXPECT_EQ(runner.Script("this:Destroy()", &Get("A")), "");
    EXPECT_EQ(runner.Script("this:Destroy()", &Get("B")), "");
    Run(2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("order is dropped"), std::string::npos) << out;
    EXPECT_TRUE(Services().Orders().Entries().empty());
    EXPECT_TRUE(scene->Objects().empty());
    // The level goes on: the worker is back and free.
    Run(200);
    EXPECT_TRUE(scene->Workers()[0]->IsFree());
    EXPECT_FALSE(scene->IsLevelFinished());
}

} // namespace

namespace {

struct SChoiceCase {
    const char* name;
    const char* goal;
    const char* chosen;
    const char* house = ""; // a house element besides the pile and the stone
    const char* costs = ""; // configuration elements (house costs)
};

class PlaytesterChoice : public LevelServicesTest, public testing::WithParamInterface<SChoiceCase> {};

TEST_P(PlaytesterChoice, FollowsTheRemainingGoals)
{
    const SChoiceCase& c = GetParam();
    pugi::xml_document config;
    config.load_string((std::string("<config>") + c.costs + "</config>").c_str());
    engine->config.LoadFromNode(config.document_element());
    // The ruins' pictures, for the click on them.
    for (const char* folder : {"bakery", "sawmill", "blacksmith", "taxer"})
        WriteImage(std::string("images/buildings/summer/") + folder + "/level_0.png", 40, 40);
    WriteLevel(8, Roads(std::string(R"(<object id="Pile" resource_id="services_test_pile" point="1" x="-100" y="250"/>
                           <object id="Stone" resource_id="game_obstacle_services_test" point="1" x="-100" y="150"/>)") +
                            c.house,
                        std::string("g_GameResources:Init(0, 0, 0, 0, 0)\n") + c.goal));
    Load(8);
    // The start catcher comes first, once the opening fade lets clicks through.
    for (int i = 0; i < 15; ++i) Frame(40);
    std::optional<autoplay::SClickTarget> click = autoplay::ChooseClick(*scene);
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->what, "click_catcher");
    ClickCatcher();
    Frame(40);
    click = autoplay::ChooseClick(*scene);
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->what, c.chosen);
    Click(click->what);
    Run(1);
    // The only worker is out: nothing more can be placed in the normal mode.
    EXPECT_FALSE(autoplay::ChooseClick(*scene).has_value());
}

// Beside the stone: the stone blocks the road beyond.
constexpr const char* kRuinedSawmill = R"(<object id="Sawmill" resource_id="game_house_sawmill" point="1" x="-100" y="50" level="0"/>)";
constexpr const char* kRuinedBakery = R"(<object id="Bakery" resource_id="game_house_bakery" point="1" x="-100" y="50" level="0"/>)";
constexpr const char* kSawmillForWood = R"(<element id="game_house_sawmill_0_need" type="string" value="wood|5"/>)";
// Beyond the stone, a sledge for the smithy's dwarf and gold for the tax collectors.
constexpr const char* kRuinedSmithy = R"xml(<object id="Smithy" resource_id="game_house_blacksmith" point="1" x="-100" y="50" level="0"/>
    <object id="Sledge" resource_id="game_scripted_repaired" point="3" x="100" y="150"
            init_script="g_GameHelper:CastToRepaired(this):SetType(2)"/>)xml";
constexpr const char* kRuinedTaxHall = R"(<object id="TaxHall" resource_id="game_house_taxer" point="1" x="-100" y="50" level="0"/>
    <object id="Chest" resource_id="game_resource_gold" point="3" x="100" y="150" taxer="true"/>)";
constexpr const char* kGoldGives = R"(<element id="game_resource_gold_give" type="string" value="gold|3"/>)";

INSTANTIATE_TEST_SUITE_P(
    Table, PlaytesterChoice,
    testing::Values(SChoiceCase{"CleanRoadTakesTheObstacle", "g_GameTasks:AddTask(E_TASK_CLEAN_ROAD, 1)", "Stone"},
                    SChoiceCase{"WoodTakesThePile", "g_GameTasks:AddTask(E_TASK_WOOD, 5)", "Pile"},
                    // Clearing a road is worth something even without a goal.
                    SChoiceCase{"FoodLeavesThePileAlone", "g_GameTasks:AddTask(E_TASK_FOOD, 5)", "Stone"},
                    SChoiceCase{"RepairGoalBuildsTheHouse", "g_GameTasks:AddTask(E_TASK_REPAIR_SAWMILL, 1)", "Sawmill",
                                kRuinedSawmill},
                    // Nothing makes food yet: the bakery comes before the pile of wood.
                    SChoiceCase{"FoodGoalBuildsTheBakery", "g_GameTasks:AddTask(E_TASK_FOOD, 20)", "Bakery", kRuinedBakery},
                    // The wanted house costs wood the player lacks: the pile pays for it.
                    SChoiceCase{"UnaffordableHouseSendsForItsCost", "g_GameTasks:AddTask(E_TASK_REPAIR_SAWMILL, 1)", "Pile",
                                kRuinedSawmill, kSawmillForWood},
                    // A house no goal wants is left alone.
                    SChoiceCase{"NoGoalLeavesTheHouse", "g_GameTasks:AddTask(E_TASK_CLEAN_ROAD, 1)", "Stone", kRuinedSawmill},
                    // A named goal's job for the dwarf: his smithy first.
                    SChoiceCase{"NamedGoalBuildsTheSmithyForItsDwarf", "g_GameTasks:AddCustomTask('mend', 1)", "Smithy",
                                kRuinedSmithy},
                    SChoiceCase{"NoNamedGoalLeavesTheSmithy", "g_GameTasks:AddTask(E_TASK_CLEAN_ROAD, 1)", "Stone",
                                kRuinedSmithy},
                    // Gold for the tax collectors and a gold goal: their house first.
                    SChoiceCase{"TaxedGoldBuildsTheTaxerHouse", "g_GameTasks:AddTask(E_TASK_GOLD, 3)", "TaxHall",
                                kRuinedTaxHall, kGoldGives},
                    SChoiceCase{"NoGoldGoalLeavesTheTaxerHouse", "g_GameTasks:AddTask(E_TASK_WOOD, 5)", "Pile",
                                kRuinedTaxHall, kGoldGives}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelServicesTest, APileInTheWayOfWantedGoldIsPickedUpAndOneInNobodysWayIsNot)
{
    pugi::xml_document config;
    config.load_string((std::string("<config>") + kGoldGives + "</config>").c_str());
    engine->config.LoadFromNode(config.document_element());
    // The pile on point 2 stands between the home and the gold on point 3.
    Start(R"(<object id="Pile" resource_id="services_test_pile" point="2" x="0" y="150"/>
             <object id="Gold" resource_id="game_resource_gold" point="3" x="100" y="150"/>)",
          "g_GameResources:Init(0, 0, 0, 0, 0)\ng_GameTasks:AddTask(E_TASK_GOLD, 3)");
    EXPECT_EQ(autoplay::OrderValue(*scene, Get("Pile")), 1) << "it opens the way to the gold";
    ASSERT_EQ(autoplay::ChooseClick(*scene)->what, "Pile");
}

TEST_F(LevelServicesTest, APileInNobodysWayIsLeftAlone)
{
    pugi::xml_document config;
    config.load_string((std::string("<config>") + kGoldGives + "</config>").c_str());
    engine->config.LoadFromNode(config.document_element());
    // The gold lies before the pile.
    Start(R"(<object id="Gold" resource_id="game_resource_gold" point="2" x="0" y="150"/>
             <object id="Pile" resource_id="services_test_pile" point="3" x="100" y="150"/>)",
          "g_GameResources:Init(0, 0, 0, 0, 0)\ng_GameTasks:AddTask(E_TASK_GOLD, 3)");
    EXPECT_EQ(autoplay::OrderValue(*scene, Get("Pile")), 0);
}

} // namespace

namespace {

// A broken lift on point 2 closes the road to the pile on point 3: with a wood goal, the
// playtester mends the lift first, and once it works it fetches the pile.
TEST_F(LevelServicesTest, PlaytesterMendsTheLiftThatClosesTheRoadToAWantedPile)
{
    for (const char* picture : {"base", "broken", "cabine_back", "cabine_front"})
        WriteImage(std::string("images/buildings/elevator/") + picture + ".png", 40, 40);
    WriteLevel(8, Roads(R"(<object id="Lift" resource_id="game_house_elevator" point="2" x="0" y="150" level="0"/>
                           <object id="Pile" resource_id="services_test_pile" point="3" x="100" y="250"/>)",
                        "g_GameResources:Init(0, 0, 0, 0, 0)\ng_GameTasks:AddTask(E_TASK_WOOD, 5)"));
    Load(8);
    for (int i = 0; i < 15; ++i) Frame(40);
    ClickCatcher();
    Frame(40);
    EXPECT_GT(autoplay::OpensTheRoadValue(*scene, Get("Lift")), 0);
    EXPECT_EQ(autoplay::OpensTheRoadValue(*scene, Get("Pile")), 0); // not a house
    std::optional<autoplay::SClickTarget> click = autoplay::ChooseClick(*scene);
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->what, "Lift");
    Click("Lift");
    Run(300);
    EXPECT_EQ(static_cast<velkar::CBaseHouseObject&>(Get("Lift")).GetLevel(), 1);
    EXPECT_EQ(autoplay::OpensTheRoadValue(*scene, Get("Lift")), 0); // built: nothing to open
    click = autoplay::ChooseClick(*scene);
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->what, "Pile");
}

} // namespace
