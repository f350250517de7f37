/*
 * Checks the houses of a level: their levels and prices, building, production, pictures, and the
 * special main house, market and elevator. The fixture swaps in an economy that records goals,
 * sets short production times and small prices, and writes the level pictures, so tests can
 * predict amounts and messages exactly. House builds the element for one house, and LoadObjects
 * makes a level of it. Tests then call the house directly, let time pass with Run, or go through
 * Lua scripts, and compare resources, levels and printed text.
 */
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/script/GameLuaHelper.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/ElevatorHouse.h"
#include "Game/level/houses/ProducingHouses.h"
#include "Game/level/houses/WorkerHouses.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

namespace {

using velkar::CBaseHouseObject;
using velkar::CBasePathObject;
using velkar::kFood;
using velkar::kWood;

// Records the goals houses credit.
class CGoalEconomy : public testsupport::CTestEconomy {
public:
    // Adds up the amounts for each kind. A kind that was not credited reads as 0, because the
    // map's index operator creates missing entries with that value.
    void CreditGoal(int kind, int amount) override { goals[kind] += amount; }
    std::map<int, int> goals;
};

class HouseTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    using testsupport::ObjectLevelFixture::Run;
    HouseTest()
    {
        auto owned = std::make_unique<CGoalEconomy>();
        // The raw pointer has to be taken before the move, since the unique_ptr is empty
        // afterwards.
        goalEconomy = owned.get();
        UseEconomy(std::move(owned));
        // The tests count on these numbers: a production cycle of one second, four wood to build a
        // bakery, six to raise it from level 1, and three food for each cycle at level 1.
        Configure(R"(<element id="building_production_time" type="float" value="1.0"/>
                     <element id="game_house_bakery_0_need" type="string" value="wood|4"/>
                     <element id="game_house_bakery_1_need" type="string" value="wood|6"/>
                     <element id="game_house_bakery_1_give" type="string" value="food|3"/>
                     <element id="game_house_main_1_need" type="string" value="wood|2"/>)");
        // Every picture of the houses below, so that missing art is what a test asks for.
        for (const char* folder : {"bakery", "main", "sawmill"})
            for (int level = 0; level <= 4; ++level)
                WriteImage(std::string("images/buildings/summer/") + folder + "/level_" + std::to_string(level) + ".png",
                           8 + level, 8);
    }
    // A house element on point 2.
    static std::string House(const char* id, const char* type, int level, const std::string& extra = "")
    {
        // The extra text goes into the element as it is, so it must be whole attributes with their
        // quotes. The point is fixed, so two houses made this way share point 2.
        return std::string("<object id=\"") + id + "\" resource_id=\"" + type + "\" point=\"2\" x=\"0\" y=\"0\" level=\"" +
               std::to_string(level) + "\" " + extra + "/>";
    }

    // Points into the economy handed over in the constructor and does not own it; it is typed so
    // that tests can read the recorded goals.
    CGoalEconomy* goalEconomy = nullptr;
};

// A bakery loaded at one level and perhaps set to another, the level it should end at, and whether
// a message is due.
struct SLevelCase {
    const char* label;
    int loaded;     // "level" attribute
    int set;        // script SetLevel, or -100 for none
    int expected;
    bool reported;
};

class HouseLevelTest : public HouseTest, public testing::WithParamInterface<SLevelCase> {};

TEST_P(HouseLevelTest, LevelsStayWithinZeroAndTheMaximumWithAMessage)
{
    const std::string out = LoadObjects(House("Bakery", "game_house_bakery", GetParam().loaded));
    auto& bakery = Get<CBaseHouseObject>("Bakery");
    std::string said = out;
    // The value -100 stands for no call. Output from loading and from SetLevel is joined, so a
    // message from either step counts as reported.
    if (GetParam().set != -100) said += Captured([&] { bakery.SetLevel(GetParam().set, true); });
    EXPECT_EQ(bakery.GetLevel(), GetParam().expected);
    // The type name carries the level after it was brought into range, not the one asked for;
    // config entries such as the price are looked up per level in the same form.
    EXPECT_EQ(bakery.GetTypeName(), "game_house_bakery_" + std::to_string(GetParam().expected));
    // The range in the message shows that a bakery's top level is 1 unless something raises it.
    EXPECT_EQ(said.find("is outside 0..1") != std::string::npos, GetParam().reported) << said;
}

// Values outside the range move to the nearer end: a loaded 3 becomes 1 and a loaded -2 becomes 0,
// each with a message. A level within the range is taken silently.
INSTANTIATE_TEST_SUITE_P(Levels, HouseLevelTest,
                         testing::Values(SLevelCase{"LoadedRuin", 0, -100, 0, false},
                                         SLevelCase{"LoadedAboveMax", 3, -100, 1, true},
                                         SLevelCase{"LoadedBelowZero", -2, -100, 0, true},
                                         SLevelCase{"SetAboveMax", 0, 7, 1, true},
                                         SLevelCase{"SetBelowZero", 1, -1, 0, true},
                                         SLevelCase{"SetWithin", 0, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A bakery's level and the wood in store, with what a click, the payment and the two markers
// should make of them.
struct SOrderCase {
    const char* label;
    int level;
    int wood;
    int orderKind;       // what a click places, -1 none
    bool affordable;
    int woodAfterPaying;
    bool readyMarker;
    bool unreadyMarker;
};

class HouseOrderTest : public HouseTest, public testing::WithParamInterface<SOrderCase> {};

TEST_P(HouseOrderTest, ClicksCostsRefundsAndMarkersFollowTheLevel)
{
    LoadObjects(House("Bakery", "game_house_bakery", GetParam().level));
    auto& bakery = Get<CBaseHouseObject>("Bakery");
    economy->AddResource(kWood, GetParam().wood);
    // The wood was added after loading, so the markers are brought up to date by hand before they
    // are read.
    bakery.UpdateUpgradeMarker(false);
    EXPECT_EQ(bakery.ReadyMarker()->IsVisible(), GetParam().readyMarker);
    EXPECT_EQ(bakery.UnreadyMarker()->IsVisible(), GetParam().unreadyMarker);
    bakery.OnClick();
    // A click places the order even when the wood does not suffice, as the RuinTooDear case
    // expects; the price is dealt with separately below.
    if (GetParam().orderKind < 0) EXPECT_TRUE(economy->orders.empty());
    else EXPECT_EQ(economy->orders, std::vector<int>{GetParam().orderKind});
    // Despite its name this call also takes the price when it can be paid: with 5 wood and a price
    // of 4, one is left. When the wood falls short, nothing is taken.
    EXPECT_EQ(bakery.CheckRequirements(nullptr, false), GetParam().affordable);
    EXPECT_EQ(economy->GetResource(kWood), GetParam().woodAfterPaying);
    // Refund must give back exactly what was paid, so the store returns to its first amount. A
    // house at its top level paid nothing and is left out.
    if (GetParam().affordable && GetParam().orderKind >= 0) {
        bakery.Refund();
        EXPECT_EQ(economy->GetResource(kWood), GetParam().wood);
    }
}

// The building price is 4, so 5 wood shows the ready marker and 3 the unready one. At the top
// level there is nothing left to buy: the check passes at no cost, and neither marker nor order
// appears.
INSTANTIATE_TEST_SUITE_P(
    Orders, HouseOrderTest,
    testing::Values(SOrderCase{"RuinAffordable", 0, 5, CBasePathObject::kBuildOrRepair, true, 1, true, false},
                    SOrderCase{"RuinTooDear", 0, 3, CBasePathObject::kBuildOrRepair, false, 3, false, true},
                    SOrderCase{"AtMaximumFreeNoMarkerNoOrder", 1, 9, -1, true, 9, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HouseTest, BuildingRaisesTheLevelCreditsTheGoalOnceAndRunsTheRepairScript)
{
    LoadObjects(House("Bakery", "game_house_bakery", 0, R"(repair_script="g_Array.built = (g_Array.built or 0) + 1")"));
    auto& bakery = Get<CBaseHouseObject>("Bakery");
    // The default top of 1 would stop the second build, which is needed to show that the goal is
    // credited just once.
    bakery.SetMaxLevel(2);
    // BeginTake starts the work and sets the time it will last. Take finishes it at once, so the
    // test does not have to wait that time out.
    bakery.BeginTake();
    EXPECT_FLOAT_EQ(bakery.GetWorkRemaining(), CBaseHouseObject::kWorkSeconds);
    bakery.Take();
    EXPECT_EQ(bakery.GetLevel(), 1);
    EXPECT_EQ(goalEconomy->goals[velkar::kTaskRepairBakery], 1);
    EXPECT_EQ(profile->progress["trophy_40"], 1);
    bakery.BeginTake();
    bakery.Take();
    EXPECT_EQ(bakery.GetLevel(), 2);
    EXPECT_EQ(goalEconomy->goals[velkar::kTaskRepairBakery], 1) << "only the first build counts";
    testsupport::ScriptRunner scripts(engine->scripts);
    // Script returns the error text, and an empty string means that the Lua assert held. The
    // repair script has run for both builds, unlike the goal.
    EXPECT_EQ(scripts.Script("assert(g_Array.built == 2)"), "");
}

TEST_F(HouseTest, AnUncollectedProductStopsProductionUntilAWorkerTakesIt)
{
    LoadObjects(House("Bakery", "game_house_bakery", 1));
    auto& bakery = Get<CBaseHouseObject>("Bakery");
    // Counted before the first cycle ends, so that goods the house adds to the level show up as a
    // difference.
    const size_t before = scene->Objects().size();
    // Enough for one cycle of one second but not for two.
    Run(1.2f);
    CBasePathObject* product = bakery.GetProduct();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->GetResourceId(), "game_resource_food");
    ASSERT_EQ(product->GetGive().size(), 1u);
    EXPECT_EQ(product->GetGive()[0].count, 3) << "the product carries the house's give list";
    // Three more cycles would fit into this time, so a house that kept producing would be noticed.
    Run(3.0f);
    EXPECT_EQ(scene->Objects().size(), before + 1) << "no second product while the first waits";
    EXPECT_EQ(bakery.GetProduct(), product);
    product->Take(); // a worker collected it
    // Taking the product also makes the house forget it, which is what lets the next cycle
    // deliver.
    EXPECT_EQ(bakery.GetProduct(), nullptr);
    Run(1.2f);
    EXPECT_NE(bakery.GetProduct(), nullptr);
    // The product that was taken is still counted in the scene's list, so the second one makes the
    // difference two and not one.
    EXPECT_EQ(scene->Objects().size(), before + 2);
}

// Goods wait beside the road: a click beyond the house still finds its way past them.
TEST_F(HouseTest, GoodsAHouseProducedDoNotBlockRoutes)
{
    LoadObjects(House("Bakery", "game_house_bakery", 1));
    Run(1.2f);
    // Without this check the route could be free just because no goods had been produced yet.
    ASSERT_NE(Get<CBaseHouseObject>("Bakery").GetProduct(), nullptr);
    // The house and its product are at point 2, in the middle of the line, so a route from 0 to 4
    // cannot go round them.
    EXPECT_EQ(scene->FindPath(0, 4), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(scene->Roads().Blocker(), nullptr);
}

TEST_F(HouseTest, BraceletPaysCyclesStraightIntoTheCounters)
{
    LoadObjects(House("Bakery", "game_house_bakery", 1));
    // The booster is added after loading, so the house has to look it up while it runs.
    economy->boosters.insert("bracelet");
    Run(1.1f);
    EXPECT_EQ(economy->GetResource(kFood), 3);
    // The time now adds up to 2.1 seconds, which is two full cycles of three food each. No product
    // lies on the map, so nothing stops the next cycle.
    Run(1.0f);
    EXPECT_EQ(Get<CBaseHouseObject>("Bakery").GetProduct(), nullptr);
    EXPECT_EQ(economy->GetResource(kFood), 6);
}

// Each upgrade from level 1 on unlocks the worker whose index equals the old level: reaching level
// 2 frees worker 1, and reaching level 4 frees worker 3.
TEST_F(HouseTest, MainHouseUpgradesUnlockWorkersOneToThree)
{
    LoadObjects(House("Main", "game_house_main", 1, R"(is_main="true")"));
    auto& main = Get<velkar::CMainHouseObject>("Main");
    EXPECT_EQ(main.GetMaxLevel(), velkar::CMainHouseObject::kMaxLevel);
    const auto& workers = scene->Workers();
    // The loop reads indexes 1 to 3, so at least four workers must exist.
    ASSERT_GE(workers.size(), 4u);
    for (int index = 1; index <= 3; ++index) {
        EXPECT_EQ(workers[size_t(index)]->GetJob(), velkar::CWorker::Locked) << index;
        main.BeginTake();
        main.Take();
        EXPECT_EQ(main.GetLevel(), index + 1);
        // Unlocking changes the job from Locked to Hidden: the worker is available but stays
        // indoors until there is an order.
        EXPECT_EQ(workers[size_t(index)]->GetJob(), velkar::CWorker::Hidden) << index;
    }
    EXPECT_EQ(main.GetOrderKind(), CBasePathObject::kNoOrder) << "level 4 is the top";
}

TEST_F(HouseTest, LoadingAtALevelIsSilentAndShowsThatLevelsPicture)
{
    const std::string out = LoadObjects(House("Bakery", "game_house_bakery", 1));
    auto& bakery = Get<CBaseHouseObject>("Bakery");
    EXPECT_EQ(profile->progress["trophy_40"], 0);
    EXPECT_FLOAT_EQ(bakery.Image()->GetSize().x, 9.0f) << "level_1.png is 9 wide";
    bakery.SetMaxLevel(2);
    // Without the second argument the change is announced and counts for the trophy, while loading
    // the house at level 1 counted for nothing.
    bakery.SetLevel(2);
    EXPECT_EQ(profile->progress["trophy_40"], 1) << "a script level change without the flag is heard";
    // The new picture fades in, so its size is not compared until half a second has passed. Widths
    // are 8 plus the level, which makes level 2 ten wide.
    Run(0.5f);
    EXPECT_FLOAT_EQ(bakery.Image()->GetSize().x, 10.0f) << "the new picture has faded in";
}

TEST_F(HouseTest, MissingLevelArtIsReportedAndTheOldPictureStays)
{
    // The fixture writes no goldmine pictures, so a level change of this house has to meet a
    // missing file.
    LoadObjects(House("Mine", "game_house_goldmine", 0));
    auto& mine = Get<CBaseHouseObject>("Mine");
    const std::string said = Captured([&] { mine.SetLevel(1, true); });
    EXPECT_NE(said.find("no picture images/buildings/summer/goldmine/level_1.png"), std::string::npos) << said;
    // The level changes even though its picture could not be loaded; missing art does not undo the
    // rule.
    EXPECT_EQ(mine.GetLevel(), 1);
}

TEST_F(HouseTest, MarketSellsItsQueueFirst)
{
    // The queue is filled by the init script, so the iron is waiting before the first cycle ends.
    // The raw string uses its own delimiter because the script contains a bracket followed by a
    // quote.
    LoadObjects(House("Market", "game_house_market", 1,
                      R"x(init_script="g_GameHelper:CastToMarketHouseObject(this):AddResourceToQueue('game_resource_iron')")x"));
    Run(1.2f);
    CBasePathObject* product = Get<CBaseHouseObject>("Market").GetProduct();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->GetResourceId(), "game_resource_iron");
}

TEST_F(HouseTest, AMinigameStandInEndsAtOnceAndRunsItsCallback)
{
    // A level without objects is enough here, as the minigame is created through the script
    // helper.
    LoadObjects("");
    testsupport::ScriptRunner scripts(engine->scripts);
    // The result is kept in g_Array because the second script has to see what the callback set;
    // the locals of this one are gone by then.
    EXPECT_EQ(scripts.Script("g_Array.done = false\n"
                             "local game = g_GameHelper:CreateMinigame('minigame_ship', nil)\n"
                             "game:SetCallback(SLB.CCallbackAction(function() g_Array.done = true end))"),
              "");
    // The callback is not expected inside SetCallback itself, so two frames are given for it to
    // run.
    Frame(16);
    Frame(16);
    EXPECT_EQ(scripts.Script("assert(g_Array.done)"), "");
}

TEST_F(HouseTest, ParachuteLandsQueuedGoodsFirst)
{
    LoadObjects(House("Main", "game_house_main", 1));
    auto& main = Get<velkar::CMainHouseObject>("Main");
    main.SetParachutePos(50.0f, 20.0f);
    // The parachute takes the bare name of a good, while the market's queue takes a full resource
    // id.
    main.AddParachuteQueue("stone");
    main.LandParachute();
    EXPECT_EQ(economy->GetResource(velkar::kStone), velkar::CMainHouseObject::kParachuteAmount);
    // The one queued good has landed, so this drop finds the queue empty.
    main.LandParachute();
    int total = 0;
    // The second good is random and could be any kind, stone included, so the sum over the kinds
    // is checked instead of one counter.
    for (int kind = velkar::kFood; kind <= velkar::kGold; ++kind) total += economy->GetResource(kind);
    EXPECT_EQ(total, 2 * velkar::CMainHouseObject::kParachuteAmount) << "an empty queue lands a random good";
}

TEST_F(HouseTest, ElevatorQueuesRidesWhileBusyAndRefusesWhileBroken)
{
    LoadObjects(House("Lift", "game_house_elevator", 0));
    auto& lift = Get<velkar::CElevatorHouseObject>("Lift");
    // At level 0 the elevator is broken: it closes the road and turns down requests. Level 1 opens
    // both.
    EXPECT_TRUE(lift.BlocksRoad());
    velkar::CPerson rider("Rider", &scene->Roads());
    EXPECT_FALSE(lift.Request(&rider, true, 3));
    lift.SetLevel(1, true);
    EXPECT_FALSE(lift.BlocksRoad());
    EXPECT_TRUE(lift.Request(&rider, true, 3));
    EXPECT_FALSE(lift.IsIdle());
    // The flag passed to Request gives the direction, true for up, and the cabin follows the ride
    // in progress and not the riders who wait.
    EXPECT_TRUE(lift.IsCabinUp());
    EXPECT_EQ(rider.GetMoveState(), velkar::CPerson::RidingLift);
    velkar::CPerson second("Second", &scene->Roads());
    // A busy elevator still accepts the request. It returns true and puts the person in the queue
    // instead of sending them away.
    EXPECT_TRUE(lift.Request(&second, false, 1));
    EXPECT_EQ(lift.Waiting(), 1u);
    EXPECT_EQ(second.GetMoveState(), velkar::CPerson::WaitingForLift);
    // This is long enough to end the first ride and begin the second, but not to finish it: the
    // queue is empty while the cabin is already on its way down.
    Run(0.8f);
    EXPECT_EQ(rider.GetCurrentPoint(), 3) << "the first ride has ended at its destination";
    EXPECT_EQ(lift.Waiting(), 0u);
    EXPECT_FALSE(lift.IsCabinUp()) << "the waiting rider goes down";
    Run(0.8f);
    EXPECT_TRUE(lift.IsIdle());
    // The rider who waited ends at the destination given in the request, so the point was kept
    // along with the place in the queue.
    EXPECT_EQ(second.GetCurrentPoint(), 1);
}

// A piece of Lua that must run without an error, and the text expected among the level's messages.
struct SScriptCase {
    const char* label;
    const char* code;
    const char* printed; // a line the level prints, "" for none
};

// Level scripts call every method of the game's script classes; wrong or missing targets
// are reported and the level runs on.
class HouseScriptTest : public HouseTest, public testing::WithParamInterface<SScriptCase> {};

TEST_P(HouseScriptTest, BadScriptCallsSayWhatIsWrongAndTheLevelRunsOn)
{
    LoadObjects(House("Bakery", "game_house_bakery", 0) + House("Main", "game_house_main", 1));
    testsupport::ScriptRunner scripts(engine->scripts);
    std::string errors;
    // The script's errors and the printed messages are two separate channels: a bad call should
    // print something but must not raise a Lua error, so the first is expected to be empty.
    const std::string said = Captured([&] { errors = scripts.Script(GetParam().code); });
    EXPECT_EQ(errors, "");
    // A method bound with the wrong parameter count would show up as this text, whatever else the
    // case is about.
    EXPECT_EQ(said.find("number of arguments"), std::string::npos) << said;
    // An empty string has the terminating zero as its first character, so cases that expect no
    // message skip the search.
    if (*GetParam().printed) {
        EXPECT_NE(said.find(GetParam().printed), std::string::npos) << said;
    }
    // One more frame after the calls shows that the level still runs.
    Frame(16);
}

// The Lua asserts check return values while the last field checks the message. A cast works
// towards the base class, so Main is also a base house, but Bakery is no main house and gives nil.
// Adding two ropes and taking one leaves one; asking for an axe that is not there gives a count of
// 0 and a message. One booster name has a zero byte inside to see that such text does no harm to
// the script.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HouseScriptTest,
    testing::Values(
        SScriptCase{"WrongClassCastIsNil",
                    "assert(g_GameHelper:CastToMainHouseObject(g_Scene:GetChild('Bakery', true)) == nil)\n"
                    "assert(g_GameHelper:CastToMarketHouseObject(g_Scene:GetChild('Main', true)) == nil)\n"
                    "assert(g_GameHelper:CastToBaseHouseObject(g_Scene:GetChild('Main', true)) ~= nil)",
                    ""},
        SScriptCase{"SetLevelWithOrWithoutTheSilentFlag",
                    "local b = g_GameHelper:CastToBaseHouseObject(g_Scene:GetChild('Bakery', true))\n"
                    "b:SetLevel(1) assert(b:GetLevel() == 1) b:SetLevel(0, true) assert(b:GetLevel() == 0)",
                    ""},
        SScriptCase{"SetMaxLevelRaisesTheTop",
                    "local b = g_GameHelper:CastToBaseHouseObject(g_Scene:GetChild('Bakery', true))\n"
                    "b:SetMaxLevel(3) b:SetLevel(3, true) assert(b:GetLevel() == 3)",
                    ""},
        SScriptCase{"UnknownAlias", "assert(g_GameHelper:GetPointByAlias('nowhere') == -1)", "nowhere"},
        SScriptCase{"InjuredWorkerOutOfRange", "g_GameHelper:PutInjureWorker(9, nil)", "PutInjureWorker(9)"},
        SScriptCase{"InventoryHandsOutWhatItHolds",
                    "g_GameInventory:AddItem('rope', 2) assert(g_GameInventory:GetItem('rope', 1).count == 1)\n"
                    "assert(g_GameInventory:GetItemCount('rope') == 1)",
                    ""},
        SScriptCase{"InventoryWithoutTheItem", "assert(g_GameInventory:GetItem('axe', 1).count == 0)",
                    "No item 'axe' in inventory!"},
        SScriptCase{"BoostersNobodyListsChangeNothing",
                    "g_BoostersManager:ActivateBooster('ring') g_BoostersManager:WearBooster('')\n"
                    "g_BoostersManager:ShowNewBooster('ring') g_BoostersManager:UnwearBooster('x\\0y')",
                    "WearBooster(\"\"): xml/config/boosters.xml lists no such booster; nothing changes"},
        SScriptCase{"DialogSaysWhichPictureIsMissing",
                    "g_GameDialog:ClearDialog() g_GameDialog:AddPhrase('hello', true, 2.5)\n"
                    "g_GameDialog:SetBackground('images/x.png') g_GameDialog:SetLeftPerson('a.png', SLB.Vector(1, 2, 0))\n"
                    "g_GameDialog:SetRightPerson('b.png', SLB.Vector()) g_GameDialog:SetImagePos(3, 4) g_GameDialog:RunDialog(0.5)",
                    "the left speaker's picture a.png is missing"},
        SScriptCase{"TutorialSaysAStepIsMissing", "g_Tutorial:ShowTutorial(12)", "has no step 12"},
        SScriptCase{"UnknownMinigameIsNil", "assert(g_GameHelper:CreateMinigame('minigame_chess', nil) == nil)",
                    "no minigame \"minigame_chess\""},
        SScriptCase{"GuardianPointsWithTwoOrThreeArguments",
                    "local g = g_GameHelper:GetGuardian('G') g:AddPoint(nil, 1) g:AddPoint(nil, 2.5, 5)",
                    "does not exist is skipped"},
        SScriptCase{"CraftAndCutsceneCallsAreAccepted",
                    "g_GameHelper:ShowNewCraft(2) g_GameHelper:ShowNewCraft(-9) g_GameHelper:ShowCutscene('xml/cutscenes/none.xml', nil)",
                    ""}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
