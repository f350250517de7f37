/*
 * Tests crafting and the wearing of boosters by driving a real craft window over a loaded level.
 * The fixture writes the screen, booster and recipe files first, since they are read when a level
 * loads or the window opens; a test may overwrite them, then loads a level, hands out resources
 * and opens the window. Clicks and calls to Craft go in at the window, and the results are read
 * back from the inventory, the resources, the booster manager and the player profile, which have
 * to agree. Files and profiles with faults are also checked for what gets printed.
 */
#include "Engine/core/Engine.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/meta/LevelProfile.h"
#include "Game/meta/VelkarPlayer.h"
#include "Game/level/windows/LevelWindows.h"
#include "Game/level/windows/NewTrophyWindow.h"
#include "Game/meta/craft/CraftWindow.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"

#include <fstream>
#include <iterator>

namespace {

using velkar::CCraftWindow;
using velkar::CGameBoosterManager;

// Reads a file of the game's own data folder, found relative to the test fixtures. A file that
// can't be opened gives an empty string rather than an error, so a wrong path shows up only later,
// when a level or window finds nothing in it. Binary mode keeps the bytes as they are on disk.
std::string SourceFile(const std::string& path)
{
    std::ifstream file(std::string(XAL_TEST_FIXTURES) + "/../data/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// One recipe line of a craft file: profession p, recipe c, its unlock level, result and
// ingredients.
std::string Recipe(int p, int c, int unlock, const std::string& result, const std::vector<std::pair<std::string, int>>& items)
{
    // Every element of a recipe shares this prefix: p = 0 and c = 2 give "profession_0_craft_2",
    // followed by suffixes such as "_result".
    const std::string key = "profession_" + std::to_string(p) + "_craft_" + std::to_string(c);
    // Values go into the XML as they are, without escaping, so item names must not contain quotes,
    // ampersands or angle brackets.
    const auto element = [&](const std::string& suffix, const char* type, const std::string& value) {
        return "<element id=\"" + key + suffix + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
    };
    // The count is taken from the list itself, so it can't disagree with the items written below.
    // An empty list gives a count of 0 and no item elements, which the test of a recipe that needs
    // nothing relies on.
    std::string xml = element("_items_count", "int", std::to_string(items.size())) +
                      element("_unlock_level", "int", std::to_string(unlock)) + element("_result", "string", result);
    // Items are numbered from 1 in the file: k = 0 writes "_item_1" and "_item_1_count".
    for (size_t k = 0; k < items.size(); ++k) {
        xml += element("_item_" + std::to_string(k + 1), "string", items[k].first);
        xml += element("_item_" + std::to_string(k + 1) + "_count", "int", std::to_string(items[k].second));
    }
    return xml;
}

// Level 7 with the real craft window screen and booster list, a game profile for the worn
// list, and a craft file of the test's own.
class CraftTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    using testsupport::ObjectLevelFixture::Run;
    CraftTest()
    {
        lentEconomy = nullptr;
        velkar::CreatePlayers(engine->players, velkar::CVelkarPlayer::kDefaultLevelsCount);
        // Slot 0 becomes the current player, whose boosters the tests below set and read through
        // CurrentPlayer().
        engine->players.slots[0]->created = true;
        engine->players.current = 0;
        velkar::LevelParts().profile = std::make_unique<velkar::CPlayerLevelProfile>();
        profile = nullptr;
        WriteText(CCraftWindow::kScreen, SourceFile("xml/screens/velkar/window_craft.xml"));
        WriteText(CGameBoosterManager::kFile, SourceFile("xml/config/boosters.xml"));
        // The default recipes: rope from 3 flax at level 2, cloth from 5 wood at level 4, and
        // sandals in the second profession at level 99. On level 7 the first two are therefore
        // learnt and the third is not.
        WriteCraft(Recipe(0, 1, 2, "rope", {{"game_resource_flax", 3}}) + Recipe(0, 2, 4, "cloth", {{"wood", 5}}) +
                   Recipe(1, 1, 99, "sandals", {{"wood", 2}, {"rope", 1}}));
    }
    // Replaces the whole recipe file, so a test that calls it loses the default recipes. It has to
    // come before LoadLevel.
    void WriteCraft(const std::string& elements) { WriteText(velkar::CRecipeBook::kFile, "<craft>" + elements + "</craft>"); }
    std::string LoadLevel(int level)
    {
        // The object level is loaded in any case and is level 7. Another number is written as a
        // level of its own and loaded after it, and the returned text then holds what both loads
        // printed.
        std::string out = LoadObjects("");
        if (level != 7) {
            WriteLevel(level, testsupport::kLineRoads);
            out += Load(level);
            ClickCatcher();
        }
        return out;
    }
    CCraftWindow& Open()
    {
        velkar::CLevelWindows windows;
        windows.OpenCraftWindow(*scene);
        // One frame runs before the window is looked for among the scene's children.
        Frame(16);
        auto* window = dynamic_cast<CCraftWindow*>(scene->GetChild(CCraftWindow::kName, false));
        // A function that returns a reference can't use ASSERT, so a missing window, or a child of
        // another type under that name, ends the test with an exception instead.
        if (!window) throw std::runtime_error("no craft window");
        return *window;
    }
    void Click(CCraftWindow& window, const std::string& name)
    {
        // The button is looked up at any depth, and the event goes straight to the window with the
        // button as its source, so no mouse position matters. A failed ASSERT here leaves only
        // this helper; the test itself goes on.
        Xal::CBaseObject* button = window.GetChild(name, true);
        ASSERT_NE(button, nullptr) << name;
        window.DispatchEvent(Xal::Event(Xal::Event::MouseUp), button);
    }
    // The name must exist in the screen, because the found child is used without a check.
    bool Disabled(CCraftWindow& window, const std::string& name) { return window.GetChild(name, true)->IsDisabled(); }
    velkar::CGameInventory& Inventory() { return *scene->Inventory(); }
    int Wood() { return scene->GetResources()->Get(velkar::kWood); }
};

TEST_F(CraftTest, InventoryKeepsOneEntryPerItemCreditsItsGoalAndWatchesItsCount)
{
    LoadObjects("");
    // A goal of 5 ropes. Two additions of 3 make 6 ropes but move the goal by only 2, so progress
    // counts calls of AddItem, not pieces.
    scene->GetGameTasks()->AddCustomTask("rope", 5);
    Inventory().AddItem("rope", 3);
    Inventory().AddItem("rope", 3);
    ASSERT_EQ(Inventory().HeldEntries().size(), 1u);
    EXPECT_EQ(Inventory().GetItemCount("rope"), 6);
    EXPECT_EQ(scene->GetGameTasks()->Tasks().back().progress, 2) << "by one per addition";

    int fired = 0;
    // The watch waits for 6 flax. The count goes 5, 6, 7, and the callback runs at 6 and again at
    // 7: it fires on each addition that leaves the count at or above the mark, not once. The
    // lambda captures nothing, so its counter comes through the pointer.
    Inventory().AddWatch("game_resource_flax", 6, &fired, [](void* count) { ++*static_cast<int*>(count); });
    Inventory().AddItem("game_resource_flax", 5);
    EXPECT_EQ(fired, 0);
    Inventory().AddItem("game_resource_flax", 1);
    Inventory().AddItem("game_resource_flax", 1);
    EXPECT_EQ(fired, 2);

    // Taken to zero, the rope is gone at the next look and comes back at the end of the list.
    Inventory().GetItem("rope", 6);
    EXPECT_EQ(Inventory().GetItemCount("rope"), 0);
    Inventory().AddItem("rope", 1);
    // The list is now flax, then rope. Had the emptied rope entry been kept, rope would still
    // stand first.
    ASSERT_EQ(Inventory().HeldEntries().size(), 2u);
    EXPECT_EQ(Inventory().HeldEntries().back()->key, "rope");
}

// One row of the unlock test. An empty unlocked means that no script unlocks anything; the two
// flags are what the window should show for recipe 2 of the first profession and for the button of
// the second profession.
struct SUnlockCase {
    const char* label;
    int level;
    const char* unlocked;
    bool clothLearnt;
    bool carpenterOpen;
};

class CraftUnlockTest : public CraftTest, public testing::WithParamInterface<SUnlockCase> {};

// A recipe is learnt from its unlock level on, or on any level whose script unlocks it.
TEST_P(CraftUnlockTest, ARecipeIsLearntByLevelOrByScript)
{
    LoadLevel(GetParam().level);
    // The unlock comes before the window is opened, so the window is built with it already in
    // place.
    if (*GetParam().unlocked) scene->UnlockCraft(GetParam().unlocked);
    CCraftWindow& window = Open();
    // The learnt and the not learnt picture are opposites: exactly one of them may be visible.
    EXPECT_EQ(window.GetChild("craft_2", true)->IsVisible(), GetParam().clothLearnt);
    EXPECT_EQ(window.GetChild("craft_2_not_learn", true)->IsVisible(), !GetParam().clothLearnt);
    // The carpenter learns nothing before level 99 unless unlocked: its profession stays closed.
    EXPECT_EQ(Disabled(window, "profession_1"), !GetParam().carpenterOpen);
    EXPECT_FALSE(Disabled(window, "profession_0"));
}

// Cloth unlocks at 4, so level 3 and level 4 check both sides of the limit, which is inclusive.
// Unlocking the sandals on level 3 opens the second profession and must leave the cloth unlearnt.
INSTANTIATE_TEST_SUITE_P(Unlocks, CraftUnlockTest,
                         testing::Values(SUnlockCase{"BelowItsLevel", 3, "", false, false},
                                         SUnlockCase{"AtItsLevel", 4, "", true, false},
                                         SUnlockCase{"ByScript", 3, "cloth", true, false},
                                         SUnlockCase{"AnotherRecipeUnlocked", 3, "sandals", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// One row of the spending test: the wood handed out, how often making is tried, and the cloth and
// wood expected afterwards. The level itself must start with no wood for the sums to hold.
struct SCraftCase {
    const char* label;
    int wood;
    int clicks;
    int cloth;
    int woodLeft;
};

class CraftSpendTest : public CraftTest, public testing::WithParamInterface<SCraftCase> {};

// Making spends exactly what the recipe needs, and only while it is all at hand.
TEST_P(CraftSpendTest, MakingSpendsExactlyTheIngredients)
{
    LoadLevel(7);
    scene->GetResources()->Add(velkar::kWood, GetParam().wood);
    CCraftWindow& window = Open();
    EXPECT_EQ(Disabled(window, "craft_2"), GetParam().wood < 5);
    // The tries follow each other with no frame between them, so the second has to see the wood
    // already spent by the first.
    for (int i = 0; i < GetParam().clicks; ++i) window.Craft(2);
    EXPECT_EQ(Inventory().GetItemCount("cloth"), GetParam().cloth);
    EXPECT_EQ(Wood(), GetParam().woodLeft);
    EXPECT_EQ(window.Crafted(), GetParam().cloth);
    EXPECT_EQ(Disabled(window, "craft_2"), GetParam().woodLeft < 5) << "the amounts are shown afresh";
    // Gives the made item time to fly to its slot before the icon is looked at.
    Run(1.0f);
    if (GetParam().cloth > 0) {
        Xal::CBaseObject* slot = window.GetChild("item_1", true);
        ASSERT_NE(slot->GetChild("Icon", false), nullptr);
        EXPECT_TRUE(slot->GetChild("Icon", false)->IsVisible()) << "the flown item settles in its slot";
    }
}

// Each cloth takes 5 wood. With 7 wood and two tries the first leaves 2 and the second is refused
// without touching them; with 10 both succeed, 10 - 5 - 5 = 0.
INSTANTIATE_TEST_SUITE_P(Amounts, CraftSpendTest,
                         testing::Values(SCraftCase{"ExactlyEnough", 5, 1, 1, 0}, SCraftCase{"OneShort", 4, 1, 0, 4},
                                         SCraftCase{"TwiceInARow", 10, 2, 2, 0}, SCraftCase{"TwiceWithEnoughForOne", 7, 2, 1, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CraftTest, AShortIngredientIsFadedAndItsRecipeCannotBeMade)
{
    LoadLevel(7);
    // One less than the 5 wood the cloth needs.
    scene->GetResources()->Add(velkar::kWood, 4);
    CCraftWindow& window = Open();
    Xal::CBaseObject* place = window.GetChild("craft_2_count_1", true)->GetChild("place_1", true);
    ASSERT_NE(place->GetChild("Icon", false), nullptr);
    EXPECT_EQ(place->GetChild("Icon", false)->GetOwnColor().A(), 150);
    EXPECT_TRUE(Disabled(window, "craft_2"));
}

// Level 7 has the sandals, stone bag and gloves; the booster picked for a place of another
// body part is not worn, and one worn on an occupied place replaces the old one, in the
// booster bar and in the profile at once.
TEST_F(CraftTest, WearingOnTheCharacterPageSwapsAndIsKeptInTheProfile)
{
    // Two boosters for the same body part, so that one can push out the other. Their positions 0
    // and 4 are the numbers of the inventory places clicked below.
    WriteText(CGameBoosterManager::kFile,
              R"(<boosters><element id="boosters_count" type="int" value="2"/>
                 <element id="booster_0_id" type="string" value="sandals"/><element id="booster_0_type" type="string" value="leg"/>
                 <element id="booster_0_position" type="int" value="0"/><element id="booster_0_cooldown" type="float" value="5"/>
                 <element id="booster_0_effect" type="float" value="0.5"/><element id="booster_0_effect_time" type="float" value="5"/>
                 <element id="booster_1_id" type="string" value="treads"/><element id="booster_1_type" type="string" value="leg"/>
                 <element id="booster_1_position" type="int" value="4"/><element id="booster_1_cooldown" type="float" value="5"/>
                 <element id="booster_1_effect" type="float" value="2"/><element id="booster_1_effect_time" type="float" value="5"/>
                 </boosters>)");
    LoadLevel(7);
    CCraftWindow& window = Open();
    Click(window, "tab_character_button");
    EXPECT_EQ(window.GetPage(), CCraftWindow::kCharacterPage);
    Click(window, "inventory_0");
    EXPECT_EQ(window.Selected(), "sandals");
    Click(window, "place_head");
    // The refused place also drops the pick, which is why the sandals are picked again before the
    // leg is tried.
    EXPECT_EQ(window.Selected(), "");
    EXPECT_EQ(window.WornAt(3), "") << "a place of another body part wears nothing";

    Click(window, "inventory_0");
    Click(window, "place_leg");
    // Index 3 is the leg place, both in the window and in the profile's boosters.
    EXPECT_EQ(window.WornAt(3), "sandals");
    EXPECT_TRUE(scene->Boosters()->Find("sandals")->worn);
    EXPECT_EQ(velkar::CurrentPlayer()->boosters[3], "sandals");

    // The sandals are not taken off first: the one click on the leg must clear their worn flag and
    // put the treads in.
    Click(window, "inventory_4");
    Click(window, "place_leg");
    EXPECT_EQ(window.WornAt(3), "treads");
    EXPECT_FALSE(scene->Boosters()->Find("sandals")->worn);
    EXPECT_TRUE(scene->Boosters()->Find("treads")->worn);
    EXPECT_EQ(velkar::CurrentPlayer()->boosters[3], "treads");

    // A click on a place with nothing picked takes its booster off.
    Click(window, "place_leg");
    EXPECT_FALSE(scene->Boosters()->Find("treads")->worn);
    EXPECT_EQ(velkar::CurrentPlayer()->boosters[3], "");
}

TEST_F(CraftTest, ACraftedBoosterIsThePlayersOnThisLevel)
{
    // Unlock level 0 makes the recipe learnt even on level 1, so the level stands in the way of
    // owning the booster but not of making it.
    WriteCraft(Recipe(1, 1, 0, "sandals", {{"wood", 2}}));
    LoadLevel(1); // below the sandals' first level
    ASSERT_FALSE(scene->Boosters()->Find("sandals")->obtained);
    scene->GetResources()->Add(velkar::kWood, 2);
    CCraftWindow& window = Open();
    // Craft takes only a recipe number and works on the profession being shown, so the second one
    // has to be chosen first.
    Click(window, "profession_1");
    EXPECT_TRUE(window.Craft(1));
    EXPECT_TRUE(scene->Boosters()->Find("sandals")->obtained);
}

// One row of the bad file test: the recipe elements, and a piece of text that must appear in the
// output.
struct SBadCraft {
    const char* label;
    std::string elements;
    const char* said;
};

class CraftBadFileTest : public CraftTest, public testing::WithParamInterface<SBadCraft> {};

// A broken recipe is reported, shown as not learnt and never made; the window still opens.
TEST_P(CraftBadFileTest, IsReportedAndGivesNothingAway)
{
    WriteCraft(GetParam().elements);
    std::string out = LoadLevel(7);
    // Enough wood for the recipes that ask for it, so their refusal can't come from a shortage.
    scene->GetResources()->Add(velkar::kWood, 50);
    // LoadLevel has already collected its own output. This second capture covers opening and
    // making, and the two are joined because the report may come at either point.
    testing::internal::CaptureStdout();
    CCraftWindow& window = Open();
    const bool made = window.Craft(1);
    out += testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(GetParam().said), std::string::npos) << out;
    EXPECT_FALSE(made);
    EXPECT_TRUE(Inventory().HeldEntries().empty());
    // Spending a count of -3 would raise the wood to 53, so this also catches a recipe that pays
    // out.
    EXPECT_EQ(Wood(), 50);
}

// The last row is written by hand, because Recipe always takes the count from its list; it claims
// 9 ingredients and names none.
INSTANTIATE_TEST_SUITE_P(
    Files, CraftBadFileTest,
    testing::Values(SBadCraft{"NeedsNothing", Recipe(0, 1, 0, "rope", {}), "needs nothing"},
                    SBadCraft{"NegativeCount", Recipe(0, 1, 0, "rope", {{"wood", -3}}), "needs -3 of \"wood\""},
                    SBadCraft{"MakesItsOwnInput", Recipe(0, 1, 0, "rope", {{"rope", 1}}), "out of itself"},
                    SBadCraft{"MakesNothing", Recipe(0, 1, 0, "", {{"wood", 1}}), "makes nothing"},
                    SBadCraft{"TooManyIngredients",
                              "<element id=\"profession_0_craft_1_items_count\" type=\"int\" value=\"9\"/>",
                              "recipes take 1 to 3"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CraftTest, AProfileWearingUnknownOrDoubledBoostersIsReportedAndKept)
{
    velkar::CVelkarPlayer& player = *velkar::CurrentPlayer();
    // The profile has to be filled before the level loads, because that is when its boosters are
    // checked and put on.
    player.boosters[0] = "ghost";
    player.boosters[3] = "sandals";
    player.boosters[5] = "sandals";
    const std::string out = LoadLevel(7);
    EXPECT_NE(out.find("\"ghost\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"sandals\" at two places"), std::string::npos) << out;
    EXPECT_TRUE(scene->Boosters()->Find("sandals")->worn);
    CCraftWindow& window = Open();
    Click(window, "tab_character_button");
    // Of the two places that name the sandals, this one is shown wearing them.
    EXPECT_EQ(window.WornAt(3), "sandals");
    EXPECT_EQ(player.boosters[0], "ghost") << "the profile keeps what it said";
}

} // namespace

namespace {

// A trophy earned while the craft window is open (the window rose above the earlier
// announcements when it opened) is announced above it, not stuck under the modal window.
TEST_F(CraftTest, ATrophyEarnedWithTheWindowOpenIsAnnouncedAboveIt)
{
    LoadLevel(7);
    velkar::STrophyState first;
    first.id = "trophy_1";
    // This first announcement is up before the craft window opens, so the window has to rise above
    // it.
    velkar::ShowNewTrophyWindow(first);
    Run(0.5f);
    CCraftWindow& window = Open();
    velkar::STrophyState second;
    second.id = "trophy_19";
    velkar::ShowNewTrophyWindow(second);
    Frame(16);
    Xal::CBaseObject* latest = nullptr;
    for (size_t i = 0; i < scene->ChildCount(); ++i)
        if (scene->ChildAt(i)->GetId() == velkar::CNewTrophyWindow::kName) latest = scene->ChildAt(i);
    ASSERT_NE(latest, nullptr);
    EXPECT_GT(latest->GetLayer(), window.GetLayer());
}

} // namespace
