/*
 * Loads a level and drives its one description panel by focusing objects, by direct calls and by
 * refusals, then checks rows, cell colours, position and fading. The panel is fetched from the
 * loaded scene, so a test calls LoadObjects before it touches Panel. Nothing moves by itself:
 * fades and bounces advance only through Frame, and the tests count 20 ms frames to reach a chosen
 * moment.
 */
#include "Game/level/objects/DescriptionManager.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"

namespace {

using velkar::CObjectDescriptionManager;

// Cell colours are compared for exact equality, so these two must match the panel's own values
// component by component.
const Xal::Color kRed(255, 180, 40, 20);
const Xal::Color kGreen(255, 40, 100, 20);

class DescriptionManagerTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    // Looks the panel up anew on each call, so the result belongs to the scene loaded at that
    // moment. A child of another type makes the reference cast throw, which fails the test.
    CObjectDescriptionManager& Panel() { return dynamic_cast<CObjectDescriptionManager&>(*scene->GetChild("DescriptionManager", true)); }
};

TEST_F(DescriptionManagerTest, TheLevelHasOneHiddenPanelInItsContainer)
{
    LoadObjects("");
    EXPECT_EQ(Panel().GetParent()->GetId(), "description_container");
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_EQ(Panel().GetOwnerId(), -1);
}

TEST_F(DescriptionManagerTest, AnObjectWithoutListsShowsOnlyItsTitleAndInfoLine)
{
    LoadObjects(R"(<object id="Ball" resource_id="game_obstacle_bullet_ball" point="2" x="0" y="0"/>)");
    Get("Ball").Focus();
    EXPECT_TRUE(Panel().IsVisible());
    for (int row = 0; row < CObjectDescriptionManager::kRowCount; ++row) EXPECT_FALSE(Panel().IsRowShown(row)) << row;
    Get("Ball").SetInfoString("game_obstacle_fence_info");
    // The info string was set after the first focus, so the object is focused again before the
    // rows are checked.
    Get("Ball").Focus();
    EXPECT_TRUE(Panel().IsRowShown(0)) << "a free text line shows without cells";
    EXPECT_FALSE(Panel().IsRowShown(1));
}

// One stock level against a need of 2 wood; label becomes the suffix of the test name.
struct SCellCase {
    const char* label;
    int wood;
    Xal::Color needColor;
};

class CellColourTest : public DescriptionManagerTest, public testing::WithParamInterface<SCellCase> {};

TEST_P(CellColourTest, NeedCountsTurnRedWhenShortGiveCountsNever)
{
    // The stock gets no food here, yet the give cell for 50 food is expected green: a gift is not
    // measured against what the player has.
    Configure(R"(<element id="game_resource_food_need" type="string" value="wood|2"/>
                 <element id="game_resource_food_give" type="string" value="food|50"/>)");
    LoadObjects(R"(<object id="Food" resource_id="game_resource_food" point="2" x="0" y="0"/>)");
    // The stock has to be in place before the focus that fills and colours the cells.
    economy->AddResource(velkar::kWood, GetParam().wood);
    Get("Food").Focus();
    // Rows: gives first, then needs.
    ASSERT_EQ(Panel().CellsOf(0), 1);
    ASSERT_EQ(Panel().CellsOf(1), 1);
    EXPECT_EQ(Panel().CellColor(0, 0), kGreen);
    EXPECT_EQ(Panel().CellColor(1, 0), GetParam().needColor);
}

// With a need of 2, a stock of 1 is short and red, while 2 and 9 are green, so having exactly
// enough counts as enough.
INSTANTIATE_TEST_SUITE_P(Stocks, CellColourTest,
                         testing::Values(SCellCase{"Short", 1, kRed}, SCellCase{"Exactly", 2, kGreen},
                                         SCellCase{"Plenty", 9, kGreen}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DescriptionManagerTest, NotEnoughResourcesListsEveryShortEntryInRed)
{
    LoadObjects("");
    Panel().PlaceAt({0, 0, 0});
    // The count is the amount still missing. Stone with 0 is skipped, so gold, third in the list,
    // lands in cell 1 right after wood.
    Panel().ShowNotEnoughResources({{velkar::kWood, 3, "wood"}, {velkar::kStone, 0, "stone"}, {velkar::kGold, 1, "gold"}});
    EXPECT_EQ(Panel().CellsOf(0), 2) << "entries with nothing missing are left out";
    EXPECT_EQ(Panel().CellColor(0, 0), kRed);
    EXPECT_EQ(Panel().CellColor(0, 1), kRed);
    EXPECT_TRUE(Panel().IsVisible());
}

// expectX and expectY are selectors, not coordinates: 1 and -1 pick a limit formula in the test,
// and other values pick the unclamped one.
struct SPlaceCase {
    const char* label;
    float x, y;
    float expectX, expectY; // NAN: the point's own coordinate
};

class PlacementTest : public DescriptionManagerTest, public testing::WithParamInterface<SPlaceCase> {};

TEST_P(PlacementTest, PanelsStayInsideTheSceneAndBelowTheTopBand)
{
    LoadObjects("");
    Panel().ClearRows();
    Panel().SetTitle(u"A title");
    Panel().LayoutPanel();
    // PanelSize is unscaled, so it is multiplied by the panel scale. It is read after LayoutPanel
    // so that it covers the title just set.
    const Xal::Vector size = Panel().PanelSize() * CObjectDescriptionManager::kPanelScale;
    const float halfW = size.x / 2, halfH = size.y / 2;
    Panel().PlaceAt({GetParam().x, GetParam().y, 0});
    const Xal::Vector at = Panel().GetPosition();
    // The expectations use the panel's half sizes: nan-coded values are formulas.
    const float wantX = GetParam().expectX == 1 ? 512 - halfW : GetParam().expectX == -1 ? halfW - 512 : GetParam().x;
    // The scene reaches from -384 to 384 with y growing downwards, and the top 120 units stay
    // free, so the centre is at least halfH - 264. Without a limit the panel stands on its point:
    // for y = 100 the centre is 100 - halfH and the lower edge is at 100. For y = 420 that edge
    // would pass 384, so the centre becomes 384 - halfH.
    const float wantY = GetParam().expectY == -1   ? halfH - 384 + 120
                        : GetParam().expectY == 1 ? 384 - halfH
                                                  : GetParam().y - halfH;
    EXPECT_FLOAT_EQ(at.x, wantX);
    EXPECT_FLOAT_EQ(at.y, wantY);
}

// expect 1: against the right or bottom edge, -1: the left edge or the top limit, 0: where asked.
INSTANTIATE_TEST_SUITE_P(Edges, PlacementTest,
                         testing::Values(SPlaceCase{"Middle", 0, 100, 0, 0}, SPlaceCase{"RightEdge", 500, 100, 1, 0},
                                         SPlaceCase{"LeftEdge", -505, 100, -1, 0}, SPlaceCase{"Top", 0, -300, 0, -1},
                                         SPlaceCase{"Bottom", 0, 420, 0, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DescriptionManagerTest, ADelayedHideFadesOutUnlessANewTextComes)
{
    LoadObjects("");
    Panel().PlaceAt({0, 0, 0});
    Panel().HidePanel(false);
    EXPECT_TRUE(Panel().IsHidePending());
    for (int i = 0; i < 10; ++i) Frame(20);
    Panel().PlaceAt({10, 0, 0});
    EXPECT_FALSE(Panel().IsHidePending());
    // These 1.2 s are longer than the 0.8 s in which the later hide finishes, so a hide that was
    // not withdrawn would show up here.
    for (int i = 0; i < 60; ++i) Frame(20);
    EXPECT_TRUE(Panel().IsVisible());
    // Full alpha proves that no part of a started fade is left on the panel.
    EXPECT_EQ(Panel().GetColor().A(), 255);
    Panel().HidePanel(false);
    for (int i = 0; i < 40; ++i) Frame(20);
    EXPECT_FALSE(Panel().IsVisible());
    Panel().PlaceAt({0, 0, 0});
    // An immediate hide needs no frame to take effect.
    Panel().HidePanel(true);
    EXPECT_FALSE(Panel().IsVisible());
}

TEST_F(DescriptionManagerTest, RefusalsTitleThePanelAndBounceIt)
{
    LoadObjects("");
    using Show = void (CObjectDescriptionManager::*)();
    for (const auto& [show, key] : std::vector<std::pair<Show, const char*>>{
             {&CObjectDescriptionManager::ShowPathBlocked, "game_object_description_path_blocked"},
             {&CObjectDescriptionManager::ShowBoatNeeded, "game_object_description_boat_needed"},
             {&CObjectDescriptionManager::ShowNoFreeWorker, "game_object_description_no_free_worker"},
             {&CObjectDescriptionManager::ShowPersonOnRoad, "game_object_description_asshole_on_road"},
             {&CObjectDescriptionManager::ShowNoFishrod, "game_object_description_no_fishrod"}}) {
        Panel().PlaceAt({0, 100, 0});
        // Read before the refusal is shown, because the bounce moves the panel away from this
        // anchor.
        const Xal::Vector anchor = Panel().Anchor();
        (Panel().*show)();
        EXPECT_EQ(Panel().Title(), engine->localization.GetText(key)) << key;
        EXPECT_FALSE(Panel().IsRowShown(0)) << key;
        EXPECT_TRUE(Panel().IsVisible());
        for (int i = 0; i < 12; ++i) Frame(20);
        // The position is sampled after 12 frames, 240 ms. The tolerance of 3 units keeps the
        // check from depending on the exact point of the curve.
        const float quarter = Panel().PanelSize().y * CObjectDescriptionManager::kPanelScale * 0.25f;
        EXPECT_NEAR(Panel().GetPosition().y, anchor.y + quarter - Panel().PanelSize().y * 0.75f * 0.5f + 15.0f, 3.0f)
            << "half way through the bounce, " << key;
    }
}

} // namespace
