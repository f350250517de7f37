/*
 * Exercises the level's path objects, namely obstacles, resources, scripted objects and the
 * reaper, inside a loaded scene. A test usually sets requirement strings with Configure, loads its
 * objects with LoadObjects and then acts on them through Get. Effects are read back from the
 * object itself, from the road search, from the fixture's economy (counters, inventory, recorded
 * orders) or from the profile's trophies. Configure has to come before LoadObjects, because the
 * need and give lists are read at load.
 */
#include "Game/level/objects/Obstacles.h"
#include "Game/level/objects/Reaper.h"
#include "Game/level/objects/Resources.h"
#include "Game/level/objects/ScriptedObjects.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <pugixml.hpp>

namespace {

using velkar::CBasePathObject;
using velkar::kWood;

class PathObjectTest : public testing::Test, protected testsupport::ObjectLevelFixture {};

// No need string is configured for the ball, so its list is empty and the paying call succeeds
// with a stock of 0. It also shows that the list of shortfalls may be left out by passing null.
TEST_F(PathObjectTest, EmptyNeedIsFreeAndPaysNothing)
{
    LoadObjects(R"(<object id="Ball" resource_id="game_obstacle_bullet_ball" point="2" x="0" y="0"/>)");
    CBasePathObject& ball = Get("Ball");
    EXPECT_TRUE(ball.GetNeed().empty());
    EXPECT_TRUE(ball.CheckRequirements(nullptr, false));
    EXPECT_EQ(economy->GetResource(kWood), 0);
}

// One starting stock set against a fixed price of 3 wood and 1 rope. The "after" amounts are those
// left once the paying call has run, and they equal the starting ones when it is refused.
struct SPayCase {
    const char* label;
    int wood;
    int rope;
    bool affordable;
    int woodAfter;
    int ropeAfter;
    // Price minus stock, so a surplus is negative: with 5 wood and no rope the entries are 3 - 5 =
    // -2 and 1 - 0 = 1.
    std::vector<int> missing; // wood, rope shortfalls when refused
};

class PaymentTest : public PathObjectTest, public testing::WithParamInterface<SPayCase> {};

// The second argument of CheckRequirements decides between only asking (true) and paying (false).
// Both calls must give the same answer, and a refused payment must take nothing, not even the part
// that is in stock.
TEST_P(PaymentTest, PaysWhenAffordableRefusesWithTheShortfallOtherwiseAndRefunds)
{
    Configure(R"(<element id="game_obstacle_boulder_need" type="string" value="wood|3;inventory:rope|1"/>)");
    LoadObjects(R"(<object id="Rock" resource_id="game_obstacle_boulder" point="2" x="0" y="0"/>)");
    economy->AddResource(kWood, GetParam().wood);
    economy->AddInventory("rope", GetParam().rope);
    CBasePathObject& rock = Get("Rock");
    velkar::ResourceList missing;
    EXPECT_EQ(rock.CheckRequirements(&missing, true), GetParam().affordable);
    EXPECT_EQ(economy->GetResource(kWood), GetParam().wood) << "a check pays nothing";
    // The list from the first call is passed in again. It still has two entries at the end, so a
    // call replaces the old shortfalls instead of adding to them.
    EXPECT_EQ(rock.CheckRequirements(&missing, false), GetParam().affordable);
    EXPECT_EQ(economy->GetResource(kWood), GetParam().woodAfter);
    EXPECT_EQ(economy->GetInventoryCount("rope"), GetParam().ropeAfter);
    if (GetParam().affordable) {
        EXPECT_TRUE(missing.empty());
        // Puts back exactly what was paid: in the "Plenty" case wood goes from 10 to 7 and back to
        // 10, rope from 2 to 1 and back to 2.
        rock.Refund(); // the second click on a queued object
        EXPECT_EQ(economy->GetResource(kWood), GetParam().wood);
        EXPECT_EQ(economy->GetInventoryCount("rope"), GetParam().rope);
        return;
    }
    // A refusal lists both needs in the order of the need string, including the one that is
    // covered. This has to be an ASSERT, since the next lines index the list.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].count, GetParam().missing[0]);
    EXPECT_EQ(missing[1].count, GetParam().missing[1]);
    EXPECT_EQ(missing[1].kind, velkar::kInventory);
}

// Each refused case lacks just one of the two goods, so neither shortfall can hide behind the
// other.
INSTANTIATE_TEST_SUITE_P(Stocks, PaymentTest,
                         testing::Values(SPayCase{"Exactly", 3, 1, true, 0, 0, {}},
                                         SPayCase{"Plenty", 10, 2, true, 7, 1, {}},
                                         SPayCase{"ShortOfWood", 1, 1, false, 1, 1, {2, 0}},
                                         SPayCase{"NoRope", 5, 0, false, 5, 0, {-2, 1}}),
                         [](const auto& info) { return std::string(info.param.label); });

// The price is 3 wood and the stock is 0. The cheats setting alone changes nothing; the key must
// be held as well, and then the order passes without taking the counter below 0.
TEST_F(PathObjectTest, HoldingTWithCheatsMakesOrdersFree)
{
    Configure(R"(<element id="cheats" type="bool" value="true"/>
                 <element id="game_obstacle_boulder_need" type="string" value="wood|3"/>)");
    LoadObjects(R"(<object id="Rock" resource_id="game_obstacle_boulder" point="2" x="0" y="0"/>)");
    EXPECT_FALSE(Get("Rock").CheckRequirements(nullptr, true));
    // The key state is written straight into the engine's input and cleared again after the call,
    // so that only this one check sees it held.
    engine->input.keys['T'] = 1;
    EXPECT_TRUE(Get("Rock").CheckRequirements(nullptr, false));
    engine->input.keys['T'] = 0;
    EXPECT_EQ(economy->GetResource(kWood), 0);
}

// Both obstacles have a plain and a booster list configured, but only the boulder asks to be
// re-read when a booster changes. Without the rock, a version that re-read everything would pass
// too.
TEST_F(PathObjectTest, ListsAreReadAtLoadAndByUpdateRequirementsOnly)
{
    Configure(R"(<element id="game_obstacle_boulder_need" type="string" value="stone|2"/>
                 <element id="game_obstacle_boulder_booster_need" type="string" value="stone|5"/>
                 <element id="game_obstacle_rock_need" type="string" value="stone|3"/>
                 <element id="game_obstacle_rock_booster_need" type="string" value="stone|6"/>)");
    LoadObjects(R"(<object id="Boulder" resource_id="game_obstacle_boulder" point="2" x="0" y="0"/>
                   <object id="Rock" resource_id="game_obstacle_rock" point="3" x="100" y="0"/>)");
    auto& boulder = Get<velkar::CObstacleObject>("Boulder");
    auto& rock = Get<velkar::CObstacleObject>("Rock");
    // The booster shows in the type name at once, while the need list keeps the 2 stone read at
    // load until UpdateRequirements is called.
    economy->boosters.insert("shoulder_bag");
    EXPECT_EQ(boulder.GetTypeName(), "game_obstacle_boulder_booster");
    EXPECT_EQ(boulder.GetNeed()[0].count, 2) << "not re-read yet";
    // The booster change re-reads what re-reads on it.
    for (auto* object : {&boulder, &rock})
        if (object->RereadsOnBoosterChange()) object->UpdateRequirements();
    // The lookup key is the type name followed by "_need", so the name ending in "_booster" now
    // leads to the list with 5 stone.
    EXPECT_EQ(boulder.GetNeed()[0].count, 5);
    EXPECT_EQ(rock.GetNeed()[0].count, 3) << "a rock keeps the lists it read at load";
}

// The wood on point 2 cuts the line, and the failed search leaves it as the reported blocker. The
// food stays on point 4 throughout, so an object standing on the goal does not stop a route from
// ending there.
TEST_F(PathObjectTest, AResourceBlocksItsPointUntilTaken)
{
    LoadObjects(R"(<object id="Wood" resource_id="game_resource_wood" point="2" x="0" y="0"/>
                   <object id="Food" resource_id="game_resource_food" point="4" x="200" y="0"/>)");
    EXPECT_TRUE(scene->FindPath(0, 4).empty());
    // Has to follow the failed FindPath, since the blocker is asked for after that search.
    EXPECT_EQ(scene->Roads().Blocker(), &Get("Wood"));
    Get("Wood").Take();
    EXPECT_EQ(scene->FindPath(0, 4), (std::vector<int>{0, 1, 2, 3, 4}));
}

// The breakdown has a stock of 2 wood and gives 1 per take, so it lasts two takes. The boulder
// beside it is the ordinary case: it is counted at load and credited as cleared once taken.
TEST_F(PathObjectTest, TheBreakdownNeverStaysTakenNeverCreditsTheGoalAndGoesWhenItsStockIsUsedUp)
{
    Configure(R"(<element id="game_obstacle_breakdown_give" type="string" value="wood|1"/>
                 <element id="game_obstacle_breakdown_stock" type="string" value="wood|2"/>)");
    LoadObjects(R"(<object id="Cart" resource_id="game_obstacle_breakdown" point="2" x="0" y="0"/>
                   <object id="Boulder" resource_id="game_obstacle_boulder" point="3" x="100" y="0"/>)");
    EXPECT_EQ(economy->obstacles, 1) << "only the boulder counts";
    CBasePathObject& cart = Get("Cart");
    EXPECT_EQ(cart.GetOrderKind(), CBasePathObject::kCarryAway);
    cart.BeginTake();
    cart.Take();
    // After the first take the cart is ready for another order: not taken, clickable and still in
    // the way, with 2 - 1 = 1 wood left.
    EXPECT_FALSE(cart.IsTaken());
    EXPECT_TRUE(cart.IsClickable());
    EXPECT_TRUE(cart.BlocksRoad());
    EXPECT_EQ(cart.GetStock()[0].count, 1);
    // The second take empties the stock, and only that opens the road. The cleared count stays at
    // 0 even now.
    cart.Take();
    EXPECT_FALSE(cart.BlocksRoad()) << "the stock is used up";
    EXPECT_EQ(economy->cleared, 0);
    Get("Boulder").Take();
    EXPECT_EQ(economy->cleared, 1);
}

// One give list mixes three kinds of reward. Gold goes to a counter and rope to the inventory,
// while the gloves, being a booster entry, must not turn up in the inventory.
TEST_F(PathObjectTest, RewardsGoToCountersAndInventoryButBoostersGiveNothing)
{
    Configure(R"(<element id="game_resource_gold_give" type="string" value="gold|3;inventory:rope|2;booster:gloves|1"/>)");
    LoadObjects(R"(<object id="Gold" resource_id="game_resource_gold" point="2" x="0" y="0"/>)");
    Get("Gold").GiveRewards();
    EXPECT_EQ(economy->GetResource(velkar::kGold), 3);
    EXPECT_EQ(economy->GetInventoryCount("rope"), 2);
    EXPECT_EQ(economy->GetInventoryCount("gloves"), 0);
    // Gold trophies count the gold picked up; the taxed kind counts apart.
    EXPECT_EQ(profile->progress["trophy_15"], 3);
    EXPECT_EQ(profile->progress["trophy_16"], 3);
    EXPECT_EQ(profile->progress["trophy_17"], 0);
    // The cast is needed because SetTaxer is called on the gold type, not on the base object that
    // Get returns.
    auto* taxed = dynamic_cast<velkar::CGoldObject*>(&Get("Gold"));
    ASSERT_NE(taxed, nullptr);
    taxed->SetTaxer(true);
    taxed->GiveRewards();
    // The second reward of 3 goes to trophy_17 alone of these two; had it counted for both,
    // trophy_15 would stand at 6.
    EXPECT_EQ(profile->progress["trophy_15"], 3);
    EXPECT_EQ(profile->progress["trophy_17"], 3);
}

// The attribute's value decides, not its presence: "no" leaves the gold plain. The flag is then
// followed through the order kind, the saved node and the trophy.
TEST_F(PathObjectTest, GoldMarkedForTaxCollectorsInTheLevelFileIsTheirsAndSavedSo)
{
    Configure(R"(<element id="game_resource_gold_give" type="string" value="gold|3"/>)");
    LoadObjects(R"(<object id="Taxed" resource_id="game_resource_gold" point="2" x="0" y="0" taxer="true"/>
                   <object id="Plain" resource_id="game_resource_gold" point="3" x="0" y="0" taxer="no"/>)");
    EXPECT_EQ(Get("Taxed").GetOrderKind(), CBasePathObject::kTaxerCollect);
    EXPECT_EQ(Get("Plain").GetOrderKind(), CBasePathObject::kPickUp);
    pugi::xml_document document;
    pugi::xml_node taxed = document.append_child("object");
    pugi::xml_node plain = document.append_child("object");
    Get("Taxed").Save(taxed);
    Get("Plain").Save(plain);
    EXPECT_TRUE(taxed.attribute("taxer").as_bool());
    // empty() is true for an attribute that does not exist, which tells a missing flag from one
    // written as false.
    EXPECT_TRUE(plain.attribute("taxer").empty()) << "plain gold writes no flag";
    Get("Taxed").GiveRewards();
    EXPECT_EQ(profile->progress["trophy_17"], 3) << "the tax collectors' trophy counts it";
    EXPECT_EQ(profile->progress["trophy_15"], 0);
}

// The extra text is pasted into the object's XML element as further attributes. The order is the
// bare number behind GetOrderKind and the work time is in seconds.
struct SOrderCase {
    const char* type;
    const char* extra;
    int order;
    float work;
};

class OrderKindTest : public PathObjectTest, public testing::WithParamInterface<SOrderCase> {};

// Nothing is configured and nothing is taken, so the order and the work time are those an object
// has straight after loading.
TEST_P(OrderKindTest, EachTypeHasItsOrderAndWorkTime)
{
    LoadObjects(std::string(R"(<object id="It" resource_id=")") + GetParam().type + "\" point=\"2\" x=\"0\" y=\"0\" " +
                GetParam().extra + "/>");
    EXPECT_EQ(Get("It").GetOrderKind(), GetParam().order);
    EXPECT_FLOAT_EQ(Get("It").GetWorkDuration(), GetParam().work);
}

// The numbers are spelled out, so renumbering the order kinds fails here. For example, the
// breakdown's 2 is the value of kCarryAway, and wood's 0 and fish's 8 turn up again in the click
// test. Types with a work time of 0 need no work at the object.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, OrderKindTest,
    testing::Values(SOrderCase{"game_obstacle_bullet_ball", "", 4, 4.0f}, SOrderCase{"game_obstacle_stalactite", "", 4, 8.0f},
                    SOrderCase{"game_obstacle_breakdown", "", 2, 4.0f}, SOrderCase{"game_obstacle_pit", "", 5, 4.4f},
                    SOrderCase{"game_obstacle_swamp", "", 5, 4.4f}, SOrderCase{"game_obstacle_grass", "grass_type='1'", 3, 4.0f},
                    SOrderCase{"game_obstacle_fence", "", -1, 0.0f}, SOrderCase{"game_resource_wood", "", 0, 0.0f},
                    SOrderCase{"game_resource_fish", "", 8, 4.0f}, SOrderCase{"game_resource_fish_barrel", "", 2, 4.0f},
                    SOrderCase{"game_scripted_carry", "", 2, 4.4f}, SOrderCase{"game_scripted_clicked", "", 13, 0.0f},
                    SOrderCase{"game_scripted_person", "", 11, 0.0f}, SOrderCase{"game_scripted_transportable", "", 12, 0.0f},
                    SOrderCase{"game_person_reaper", "", 7, 10.0f}));

// The clip file is written before loading and holds only "Idle". The missing "Carry" is reported
// on the output, the work time falls back to a constant, and the boulder can still be taken to
// open its point.
TEST_F(PathObjectTest, AClipWithoutCarryIsReportedAndTheObstacleStillWorks)
{
    WriteText("animations/boulder_summer.xml", "<clips><Idle time='1'/></clips>");
    const std::string out = LoadObjects(R"(<object id="Rock" resource_id="game_obstacle_boulder" point="2" x="0" y="0"/>)");
    EXPECT_NE(out.find("Error: clip file animations/boulder_summer.xml has no clip \"Carry\""), std::string::npos) << out;
    EXPECT_FLOAT_EQ(Get("Rock").GetWorkDuration(), velkar::kFallbackWorkSeconds);
    Get("Rock").BeginTake();
    Get("Rock").Take();
    EXPECT_FALSE(Get("Rock").BlocksRoad());
}

// Five unusable items come before a good one: no count, no name, a negative count, a word for a
// count, and a count too large for a 32-bit integer. The good one stands last to show that a bad
// item is dropped by itself and does not end the reading.
TEST_F(PathObjectTest, BadRequirementStringsLeaveAUsableObject)
{
    Configure(R"(<element id="game_obstacle_boulder_need" type="string" value="wood|;|5;wood|-3;wood|abc;wood|99999999999;stone|1"/>)");
    const std::string out = LoadObjects(R"(<object id="Rock" resource_id="game_obstacle_boulder" point="2" x="0" y="0"/>)");
    ASSERT_EQ(Get("Rock").GetNeed().size(), 1u);
    EXPECT_EQ(Get("Rock").GetNeed()[0].name, "stone");
    EXPECT_NE(out.find("bad item \"wood|abc\""), std::string::npos) << out;
}

TEST_F(PathObjectTest, WorkProgressFillsTheBarAndHidesItAtTheEnd)
{
    LoadObjects(R"(<object id="Ball" resource_id="game_obstacle_bullet_ball" point="2" x="0" y="0"/>)");
    CBasePathObject& ball = Get("Ball");
    auto* bar = ball.GetChild("ProgressBar", false);
    ASSERT_NE(bar, nullptr);
    ball.BeginTake(); // four seconds of work
    // 50 frames of 40 ms are 2 s, half of the four seconds. The tolerance of 0.05 allows for 0.2
    // s, or five frames.
    for (int i = 0; i < 50; ++i) Frame(40);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_NEAR(ball.GetProgress(), 0.5f, 0.05f);
    // Brings the total to 105 frames, 4.2 s, so the work is over with a little to spare. The
    // remaining time must rest at 0 and not go negative.
    for (int i = 0; i < 55; ++i) Frame(40);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FLOAT_EQ(ball.GetWorkRemaining(), 0.0f);
}

// Covers both ways in for scripts: the init_script attribute, run while the level loads with the
// object as "this", and a script run later that finds objects by id in the scene and casts them.
TEST_F(PathObjectTest, ScriptsReachTheObjectsThroughTheirMethodsAndCasts)
{
    // The raw string needs the delimiter x, because the script calls end in a bracket followed by
    // a quote, which would close a plain raw string.
    LoadObjects(R"x(<object id="Bridge" resource_id="game_scripted_repaired" point="2" x="0" y="0"
                     init_script="g_GameHelper:CastToRepaired(this):SetType(3)"/>
                   <object id="Gate" resource_id="game_obstacle_fence" point="3" x="100" y="0"/>
                   <object id="Reaper" resource_id="game_person_reaper" point="4" x="200" y="0"
                     init_script="g_GameHelper:CastToReaperObject(this):SetReaperType(1)"/>)x");
    // The init scripts have already run by now: type 3 decides the bridge's order kind and
    // category, and the reaper's type 1 is appended to his type name.
    auto& bridge = Get<velkar::CRepairedLuaObject>("Bridge");
    EXPECT_EQ(bridge.GetOrderKind(), CBasePathObject::kValdorGuardsman);
    EXPECT_EQ(bridge.GetCategory(), CBasePathObject::ValdorTarget);
    EXPECT_EQ(Get("Reaper").GetTypeName(), "game_person_reaper_1");
    EXPECT_TRUE(Get("Gate").BlocksRoad());
    testsupport::ScriptRunner scripts(engine->scripts);
    const std::string errors = scripts.Script(R"(
        local gate = g_GameHelper:CastToBasePathObject(g_Scene:GetChild("Gate", true))
        gate:RunAction("open_door")
        local bridge = g_GameHelper:CastToBasePathObject(g_Scene:GetChild("Bridge", true))
        bridge:SetOverrideObstacleCheck(true)
        bridge:SetInfoString("game_obstacle_fence_info")
        bridge:SetHitSound("game_hit_repair")
        bridge:SetClimate("winter")
        bridge:SetTaked(false)
        bridge:UpdateRequirements()
        bridge:Focus())");
    // A Lua error would end the script at the failing call, so an empty text means that every line
    // ran. For UpdateRequirements and Focus this is the only check here.
    EXPECT_EQ(errors, "");
    EXPECT_FALSE(Get("Gate").BlocksRoad());
    // The script also set the bridge to not taken, so being taken is not what opens its road.
    EXPECT_FALSE(bridge.BlocksRoad());
    EXPECT_EQ(bridge.GetInfoString(), "game_obstacle_fence_info");
    EXPECT_EQ(bridge.GetHitSound(), "game_hit_repair");
    EXPECT_EQ(bridge.GetClimate(), "winter");
}

// One food object goes through all its marker states, with Focus called again after each change to
// work out the marker afresh. It costs 2 wood and lies behind the wood on point 2.
TEST_F(PathObjectTest, MarkersTellBlockedUnaffordableAndReady)
{
    Configure(R"(<element id="game_resource_food_need" type="string" value="wood|2"/>)");
    LoadObjects(R"(<object id="Wood" resource_id="game_resource_wood" point="2" x="0" y="0"/>
                   <object id="Food" resource_id="game_resource_food" point="4" x="200" y="0"/>)");
    Get("Wood").Focus();
    EXPECT_EQ(Get("Wood").VisibleMarker(), "Selection");
    Get("Food").Focus();
    // The food is unaffordable as well at this moment, so a blocked road takes precedence over a
    // missing payment.
    EXPECT_EQ(Get("Food").VisibleMarker(), "SelectionDisabled") << "the wood is in the way";
    Get("Wood").Take();
    Get("Food").Focus();
    // Taking the wood opened the road but left the counter short of 2, so the price is now the
    // only obstacle.
    EXPECT_EQ(Get("Food").VisibleMarker(), "SelectionCondition");
    economy->AddResource(kWood, 2);
    Get("Food").Focus();
    EXPECT_EQ(Get("Food").VisibleMarker(), "Selection");
    Get("Food").Unfocus();
    EXPECT_EQ(Get("Food").VisibleMarker(), "");
}

// The test economy just records the kind of each order placed, so the list is a history of
// accepted clicks: 0 for the wood, then 8 for the fish. The first click on the fish comes without
// a rod and must leave no entry.
TEST_F(PathObjectTest, AClickPlacesTheOrderAndTheFishWantsARod)
{
    LoadObjects(R"(<object id="Wood" resource_id="game_resource_wood" point="2" x="0" y="0"/>
                   <object id="Fish" resource_id="game_resource_fish" point="3" x="100" y="0"/>)");
    Get("Wood").OnClick();
    Get("Fish").OnClick();
    EXPECT_EQ(economy->orders, (std::vector<int>{0}));
    economy->AddInventory("fishrod", 1);
    Get("Fish").OnClick();
    EXPECT_EQ(economy->orders, (std::vector<int>{0, 8}));
}

} // namespace

namespace {

// Some obstacles disappear as a whole and others change one of their children, so a case names the
// part whose visibility tells the outcome.
struct STakeCase {
    const char* type;
    const char* part; // the child to look at, or "" for the object itself
    bool visibleAfter;
};

class TakeArtTest : public PathObjectTest, public testing::WithParamInterface<STakeCase> {};

// Each type stands alone on point 2, so it is the only thing that can close the route from 0 to 4.
// The second of frames gives the art time to finish changing.
TEST_P(TakeArtTest, TakingChangesTheArtAndOpensThePoint)
{
    LoadObjects(std::string(R"(<object id="It" resource_id=")") + GetParam().type + R"(" point="2" x="0" y="0"/>)");
    CBasePathObject& it = Get("It");
    it.BeginTake();
    it.Take();
    for (int i = 0; i < 25; ++i) Frame(40); // a second
    // An empty part name starts with the terminating zero, which selects the object itself.
    const Xal::CBaseObject* part = *GetParam().part ? it.GetChild(GetParam().part, false) : &it;
    ASSERT_NE(part, nullptr);
    // Art may vanish by being hidden or by fading to zero alpha; either counts as gone.
    EXPECT_EQ(part->IsVisible() && part->GetColor().A() > 0, GetParam().visibleAfter);
    EXPECT_FALSE(it.BlocksRoad());
    EXPECT_TRUE(scene->Roads().IsRoutable(0, 4));
}

// The swamp is the opposite of the rest: its boards must be showing after the take, while the
// other parts and objects must be gone.
INSTANTIATE_TEST_SUITE_P(Families, TakeArtTest,
                         testing::Values(STakeCase{"game_obstacle_swamp", "Boards", true},
                                         STakeCase{"game_obstacle_pit", "Pit", false},
                                         STakeCase{"game_obstacle_bullet_ball", "", false},
                                         STakeCase{"game_obstacle_stalactite", "", false},
                                         STakeCase{"game_obstacle_boulder", "", false},
                                         STakeCase{"game_resource_wood", "", false},
                                         STakeCase{"game_resource_fish_barrel", "", false}));

} // namespace

namespace {

// Follows one full round: take, move to the field, work, crop sent to the road point, crop picked
// up, reaper back. Each stretch of frames has to end inside the next stage, so the frame counts
// depend on the production time of 1 s set here.
TEST_F(PathObjectTest, TheReaperReapsHisFieldSendsTheCropHomeAndReturnsWhenItIsPickedUp)
{
    // The give key carries the suffix _1 because the init script sets reaper type 1, which becomes
    // part of his type name.
    Configure(R"(<element id="building_production_time" type="float" value="1"/>
                 <element id="game_person_reaper_1_give" type="string" value="inventory:game_resource_cotton|2"/>)");
    LoadObjects(R"x(<object id="Reaper" resource_id="game_person_reaper" point="2" x="0" y="0"
                     init_script="local r = g_GameHelper:CastToReaperObject(this) r:SetReaperType(1) r:SetFieldCoordinates(60, -80)"/>)x");
    auto& reaper = Get<velkar::CReaperObject>("Reaper");
    EXPECT_EQ(reaper.GetOrderKind(), CBasePathObject::kReaperOrder);
    reaper.Take();
    // 20 frames of 40 ms are 0.8 s: long enough to be at the field, too short for the 1 s of work
    // to be over.
    for (int i = 0; i < 20; ++i) Frame(40); // out and back in at the field
    EXPECT_TRUE(reaper.IsWorking());
    EXPECT_FLOAT_EQ(reaper.GetPosition().x, 60.0f);
    // Another 1.6 s, enough for the rest of the work and for the crop to land.
    for (int i = 0; i < 40; ++i) Frame(40); // the work and the crop's flight
    EXPECT_FALSE(reaper.IsWorking());
    CBasePathObject* crop = reaper.GetProduct();
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->GetId(), "Cotton");
    EXPECT_EQ(crop->GetResourceId(), "game_resource_cotton");
    // The crop belongs to the reaper's own road point, not to the field at (60, -80), so it lies
    // where the road reaches it.
    EXPECT_EQ(crop->GetPoint(), 2);
    ASSERT_EQ(crop->GetGive().size(), 1u);
    EXPECT_EQ(crop->GetGive()[0].count, 2) << "the reaper's give list";
    EXPECT_NEAR(crop->GetPosition().x, 0.0f, 0.01f) << "flown home";
    // Picking up the crop is what calls the reaper back. After 0.8 s he stands at his old place,
    // clickable and not taken, ready for the next order.
    crop->Take();
    for (int i = 0; i < 20; ++i) Frame(40);
    EXPECT_FLOAT_EQ(reaper.GetPosition().x, 0.0f);
    EXPECT_TRUE(reaper.IsClickable());
    EXPECT_FALSE(reaper.IsTaken());
}

} // namespace
