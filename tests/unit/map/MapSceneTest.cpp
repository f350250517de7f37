// The world map: open levels, the light, scrolling and the start of a level.
#include "Engine/scene/Clip.h"
#include "Game/map/MapLevelMarker.h"
#include "Game/map/MapScrolling.h"
#include "Game/map/SceneMap.h"
#include "tests/support/OggEncoder.h"
#include "tests/unit/menu/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

namespace {

using menutest::SMenuFixture;

// 45 markers 44 units apart from x 70 on a map 2048 wide; some may be left out.
std::string MapScreen(int missing = 0)
{
    // Marker n stands at 70 + 44 (n - 1), so level 1 is at 70 and level 45 at 2006, still inside
    // the map's 2048. The default missing of 0 equals no n, so nothing is left out.
    std::string markers;
    for (int n = 1; n <= 45; ++n) {
        if (n == missing) continue;
        const std::string id = "level_" + std::to_string(n);
        markers += "<object type=\"map_level_marker\" id=\"" + id + "\" x=\"" + std::to_string(70 + (n - 1) * 44) +
                   "\" anchor=\"HS_ML\"><object type=\"button\" id=\"" + id +
                   "\" width=\"60\" height=\"60\"/><object type=\"label\" id=\"num_label\" font=\"test\" text=\"" +
                   std::to_string(n) + "\"/></object>";
    }
    return R"(<screen><object type="image" id="map" width="2048" height="768" anchor="HS_ML" hot_spot="HS_ML">
  <object type="container" id="container_level_buttons" width="2048" height="768" anchor="HS_ML" hot_spot="HS_ML">)" +
           markers + R"(</object>
  <object type="container" id="container_label" width="2048" height="768" anchor="HS_ML" hot_spot="HS_ML"/>
  <object type="image" id="far_tree" x="1900" width="40" height="40" anchor="HS_ML"/>
</object>
<object type="button" id="title_btn" width="40" height="20"/><object type="button" id="play_btn" width="40" height="20"/>
<object type="image" id="dark" width="1024" height="768"/></screen>)";
}

// Puts a full map screen into a fresh engine. Tests set the stars, or replace the screen file,
// before they call OpenMap, because the open levels and the first scroll position are settled
// while the scene opens.
class MapTest : public testing::Test {
protected:
    MapTest()
    {
        h.WriteText("xml/screens/map/map_valdors.xml", MapScreen());
        // The part's offset of 30 is what the light's expected place is worked out from: at a
        // scale of 0.75 it shifts the light by 22.5.
        h.WriteText("animations/map_button_light.xml", R"(<clips><light time="1"><part name="glow" centerX="1" centerY="1"><key time="0" x="30" y="30"/></part></light></clips>)");
        // With a recording scene under this name the way back to the title can be checked without
        // any title screen files.
        h.Register({"scene_title"});
    }
    // What the scene prints while opening is kept in output, where a test can look for reports.
    // The null check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    game::CSceneMap* OpenMap()
    {
        testing::internal::CaptureStdout();
        auto* map = dynamic_cast<game::CSceneMap*>(h.engine->scenes.OpenScene("scene_map"));
        output = testing::internal::GetCapturedStdout();
        EXPECT_NE(map, nullptr);
        return map;
    }
    // Both ends are included, and a range such as 1 to 0 gives no stars at all, which is how the
    // new profile case is made.
    void StarLevels(int from, int to, int stars = 2)
    {
        for (int n = from; n <= to; ++n) h.profiles->SetStars(n, stars);
    }
    static int Stars(const game::CMapLevelMarker* marker)
    {
        int count = 0;
        for (size_t i = 0; i < marker->ChildCount(); ++i) count += marker->ChildAt(i)->GetId() == "star" ? 1 : 0;
        return count;
    }
    // Sends the event straight to the button's parent, so neither the mouse position nor the
    // button's own state matters. Locked buttons and those scrolled out of view can be clicked
    // this way.
    static void Click(game::CSceneMap* map, Xal::CBaseObject* sender)
    {
        sender->GetParent()->DispatchEvent(Xal::Event(Xal::Event::MouseUp), sender);
        (void)map;
    }

    SMenuFixture h;
    std::string output;
};

// The open level is the one after the last starred level, but no higher than 45.
struct SOpenCase {
    int starredUpTo;  // levels 1..n have stars
    int open;
    float mapX;       // NaN: 70 - the x of the marker before the open one
};

class MapOpenTest : public MapTest, public testing::WithParamInterface<SOpenCase> {};

TEST_P(MapOpenTest, OpenLevelLightAndScrollFollowTheProfile)
{
    StarLevels(1, GetParam().starredUpTo);
    game::CSceneMap* map = OpenMap();
    const int open = GetParam().open;
    EXPECT_EQ(map->CurrentLevel(), open);
    for (int n = 1; n <= 45; ++n) EXPECT_EQ(map->LevelButton(n)->IsDisabled(), n > open) << n;
    // Levels past the open one are locked and the open one itself is not; with 30 starred levels,
    // 31 answers and 32 does not.
    const float markerX = map->Marker(open)->GetPosition().x;
    // The level before the open one stands at the margin, in view.
    const float previousX = map->Marker(std::max(open - 1, 1))->GetPosition().x;
    // With five starred levels the previous marker is level 5 at 70 + 4 * 44 = 246, so the map
    // moves to 70 - 246 = -176. The min keeps the map from leaving a gap at its left end.
    const float expectedX = std::isnan(GetParam().mapX) ? std::min(0.0f, 70.0f - previousX) : GetParam().mapX;
    EXPECT_FLOAT_EQ(map->MapX(), expectedX);
    // The light sits over the open level's button, scaled to three quarters.
    ASSERT_NE(map->Light(), nullptr);
    EXPECT_FLOAT_EQ(map->Light()->GetPosition().x, markerX - 30.0f * 0.75f);
    EXPECT_FLOAT_EQ(map->Light()->GetScale().x, 0.75f);
    // The open level has no stars yet, so its marker must show none, while those before it show
    // two each.
    for (int n = 1; n <= std::min(open, 45); ++n)
        EXPECT_EQ(Stars(map->Marker(n)), n <= GetParam().starredUpTo ? 2 : 0) << n;
}

// -1024 is the far end of the scroll: 1024 of screen less 2048 of map. The case of 24 stars has to
// name it outright, since marker 24 at 1082 would give only -1012 by the margin rule.
INSTANTIATE_TEST_SUITE_P(Profiles, MapOpenTest,
                         testing::Values(SOpenCase{0, 1, 0.0f},          // new profile: level 1, map fully left
                                         SOpenCase{30, 31, -1024.0f},    // the second half of the map
                                         SOpenCase{5, 6, NAN},           // the open level near the left edge
                                         SOpenCase{24, 25, -1024.0f},
                                         SOpenCase{60, 45, -1024.0f}));  // more stars than levels

// The first level without stars, 6, becomes the current one, yet the buttons stay open up to the
// last level with stars, 11. Level 12 is locked although the level before it is won.
TEST_F(MapTest, AGapInTheStarsLocksNoLevelAlreadyWon)
{
    StarLevels(1, 5);
    StarLevels(7, 11, 3);
    game::CSceneMap* map = OpenMap();
    EXPECT_EQ(map->CurrentLevel(), 6);
    for (int n = 1; n <= 45; ++n) EXPECT_EQ(map->LevelButton(n)->IsDisabled(), n > 11) << n;
    for (int n = 7; n <= 11; ++n) EXPECT_EQ(Stars(map->Marker(n)), 3) << n;
}

TEST_F(MapTest, TheWheelScrollsTheMapANotchAtATime)
{
    h.engine->input.mouse = {0, 0, 0}; // away from the scrolling edges
    game::CSceneMap* map = OpenMap();
    h.Run(0.1f);
    const float start = map->MapX();
    ASSERT_FLOAT_EQ(start, 0.0f);
    // One notch is 120 wheel units and moves the map by 100. The run below lasts two frames, so a
    // move of exactly 200 also shows that the first frame used the wheel value up and the second
    // did not apply it again.
    h.engine->input.wheel = -240.0f; // two notches toward the player: on to later levels
    h.Run(0.02f);
    EXPECT_FLOAT_EQ(map->MapX(), start - 200.0f);
    EXPECT_EQ(h.engine->input.wheel, 0.0f);
    h.engine->input.wheel = 120.0f;
    h.Run(0.02f);
    EXPECT_FLOAT_EQ(map->MapX(), start - 100.0f);
    // A hundred notches would move the map 10000 to the right; it has to stop at 0.
    h.engine->input.wheel = 12000.0f; // never past the map's left end
    h.Run(0.02f);
    EXPECT_FLOAT_EQ(map->MapX(), 0.0f);
}

// Each number label leaves its marker for one shared container, which must not shift it on screen.
// The labels keep the order of the levels, so child 0 belongs to level 1.
TEST_F(MapTest, NumberLabelsMoveAboveAllMarkersWhereTheyWere)
{
    game::CSceneMap* map = OpenMap();
    Xal::CBaseObject* labels = map->LabelsContainer();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->ChildCount(), 45u);
    for (int n : {1, 20, 45}) EXPECT_EQ(map->Marker(n)->GetChild("num_label", false), nullptr);
    // Labels keep their on-screen place (marker n is drawn at 70 + 44 (n - 1) from the left).
    h.Frame(16);
    // World x is zero in the middle of the 1024 wide screen, which puts the left edge at -512 and
    // level 1 at -442.
    const float left = -512.0f;
    EXPECT_NEAR(labels->ChildAt(0)->GetWorldTransform().position.x, left + 70.0f, 0.5f);
    EXPECT_NEAR(map->Marker(1)->GetWorldTransform().position.x, left + 70.0f, 0.5f);
}

// The first click on an open level only selects it and moves the light, with no frame needed in
// between. A click on the level already selected chooses it and begins the way out.
TEST_F(MapTest, ClickMovesTheLightThenClickAgainStartsTheLevel)
{
    StarLevels(1, 4);
    game::CSceneMap* map = OpenMap();
    ASSERT_EQ(map->CurrentLevel(), 5);
    Click(map, map->LevelButton(2));
    EXPECT_EQ(map->CurrentLevel(), 2);
    EXPECT_FALSE(map->IsLeaving());
    EXPECT_FLOAT_EQ(map->Light()->GetPosition().x, map->Marker(2)->GetPosition().x - 22.5f);
    // A locked level does not answer.
    Click(map, map->LevelButton(9));
    EXPECT_EQ(map->CurrentLevel(), 2);
    Click(map, map->LevelButton(2));
    EXPECT_TRUE(map->IsLeaving());
    EXPECT_EQ(map->ChosenLevel(), 2);
    Click(map, map->LevelButton(3));  // ignored while leaving
    // The game opens somewhere between 0.3 and 0.7 seconds after the choice. The map is not used
    // past this point, because the switch closes its scene.
    h.Run(0.3f);
    EXPECT_FALSE(h.IsOpen("scene_game"));
    h.Run(0.4f);
    ASSERT_TRUE(h.IsOpen("scene_game"));
    EXPECT_FALSE(h.IsOpen("scene_map"));
    auto* game = dynamic_cast<menutest::CRecordingScene*>(h.engine->scenes.GetScene("scene_game"));
    ASSERT_NE(game, nullptr);
    // Comparing whole vectors also proves that the event came just once and that the click on
    // level 3 added nothing.
    EXPECT_EQ(game->names, std::vector<std::string>{"load_level"});
    EXPECT_EQ(game->values, std::vector<int>{2});
}

// The map has its own tune: opening it stops the title's and starts the map's.
TEST_F(MapTest, TheMapPlaysItsOwnTune)
{
    const std::vector<uint8_t> tone = XalTest::EncodeTone(1.0);
    const auto path = h.folder / "Resources" / "sounds" / "t.ogg";
    // The folder must exist before the stream opens, as ofstream creates files but not
    // directories.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tone.data()), std::streamsize(tone.size()));
    h.WriteText("xml/s.xml", R"(<l><sound name="title" path="sounds/t.ogg" group="music" streamed="1" looped="1"/>
<sound name="music_map" path="sounds/t.ogg" group="music" streamed="1" looped="1"/></l>)");
    h.engine->sound.LoadSounds("xml/s.xml");
    // The title's tune has to be really playing first; otherwise finding it stopped later would
    // prove nothing.
    h.engine->sound.Play("title");
    ASSERT_TRUE(h.engine->sound.Find("title")->playing) << "the test needs a sound device";
    OpenMap();
    h.Run(0.1f);
    EXPECT_FALSE(h.engine->sound.Find("title")->playing);
    EXPECT_TRUE(h.engine->sound.Find("music_map")->playing);
}

TEST_F(MapTest, TitleButtonFadesBackToTheTitle)
{
    game::CSceneMap* map = OpenMap();
    Click(map, map->GetChild("title_btn", false));
    h.Run(0.7f);
    EXPECT_TRUE(h.IsOpen("scene_title"));
    EXPECT_FALSE(h.IsOpen("scene_map"));
}

TEST_F(MapTest, MissingMarkerIsReportedAndTheRestWorks)
{
    // Replaces the full screen written by the constructor, so it must come before the map is
    // opened.
    h.WriteText("xml/screens/map/map_valdors.xml", MapScreen(7));
    StarLevels(1, 9);
    game::CSceneMap* map = OpenMap();
    EXPECT_NE(output.find("level_7"), std::string::npos) << output;
    EXPECT_EQ(map->Marker(7), nullptr);
    EXPECT_EQ(map->CurrentLevel(), 10);
    // Markers after the gap keep their own numbers: level 8 still answers as 8 and does not slide
    // down into the place of 7.
    Click(map, map->LevelButton(8));
    EXPECT_EQ(map->CurrentLevel(), 8);
}

// With the map at 0 the screen shows x from 0 to 1024. Marker 1 at 70 is inside, marker 45 at 2006
// and the tree at 1900 are outside. No frame is run, so opening the scene must already have set
// the visibility.
TEST_F(MapTest, VisibilityPassHidesWhatIsOffScreen)
{
    game::CSceneMap* map = OpenMap();
    EXPECT_TRUE(map->Marker(1)->IsVisible());
    EXPECT_FALSE(map->Marker(45)->IsVisible());
    EXPECT_FALSE(map->GetChild("far_tree", true)->IsVisible());
    EXPECT_TRUE(map->Light()->IsVisible()) << "the light is never culled";
}

TEST_F(MapTest, DragScrollsAndAQuickDragFlicks)
{
    StarLevels(1, 30);
    game::CSceneMap* map = OpenMap();
    ASSERT_FLOAT_EQ(map->MapX(), -1024.0f);
    h.engine->input.mouse = {0, 0, 0};
    h.engine->scenes.OnMouseDown(0);
    h.engine->input.mouse = {300, 0, 0};
    h.engine->scenes.OnMouseMove();
    // The map follows the mouse one to one: -1024 + 300 = -724. Marker 1 is then at 70 - 724 =
    // -654, left of the screen.
    EXPECT_FLOAT_EQ(map->MapX(), -724.0f);
    EXPECT_TRUE(map->Marker(1)->IsVisible() == false);
    h.engine->input.mouse = {2000, 0, 0};
    h.engine->scenes.OnMouseMove();
    EXPECT_FLOAT_EQ(map->MapX(), 0.0f) << "clamped at the left edge";
    h.engine->scenes.OnMouseUp(0);
    // Released without time passing: no flick.
    EXPECT_EQ(map->Velocity(), 0.0f);
}

// The expected velocity is 0.15 times distance over seconds: 100 units in 0.1 seconds give 150,
// and 6 units give 9. A drag of 5 units or less counts as no flick, and zero seconds must give 0
// instead of a division by zero.
struct SFlickCase {
    float distance;
    float seconds;
    float velocity;
};

class FlickTest : public testing::TestWithParam<SFlickCase> {};

TEST_P(FlickTest, VelocityFromTheDrag)
{
    EXPECT_FLOAT_EQ(game::mapscroll::FlickVelocity(GetParam().distance, GetParam().seconds), GetParam().velocity);
}

INSTANTIATE_TEST_SUITE_P(Drags, FlickTest,
                         testing::Values(SFlickCase{100, 0.1f, 150}, SFlickCase{-100, 0.1f, -150},
                                         SFlickCase{5, 0.01f, 0}, SFlickCase{-5, 0.01f, 0}, SFlickCase{6, 0.1f, 9},
                                         SFlickCase{100, 0.0f, 0}));

// Speed falls by 360 a second, so each step of 1/120 takes off 3 and 150 is gone after 50 steps.
// The loop compares with exactly zero, and the two second limit ends it should that never be
// reached.
TEST(FlickDecay, FromOneHundredFiftyToRestInAboutPointFourTwoSeconds)
{
    float velocity = 150.0f;
    float time = 0.0f;
    while (velocity != 0.0f && time < 2.0f) {
        velocity = game::mapscroll::Decay(velocity, 1.0f / 120.0f);
        time += 1.0f / 120.0f;
    }
    EXPECT_NEAR(time, 150.0f / 360.0f, 1.0f / 120.0f);
    // A step larger than the speed left, here 36 against 1, must stop at zero and not turn the
    // motion round.
    EXPECT_EQ(game::mapscroll::Decay(-1.0f, 0.1f), 0.0f);
}

// before is the velocity handed in and after the one returned. Beyond 490 on either side the
// result is a fixed 250 toward that side's end of the map; at exactly 490 and closer in, the old
// velocity comes back unchanged.
struct SEdgeCase {
    float mouseX;
    float before;
    float after;
};

class EdgeTest : public testing::TestWithParam<SEdgeCase> {};

TEST_P(EdgeTest, MouseAtTheEdgeScrolls)
{
    EXPECT_EQ(game::mapscroll::EdgeVelocity(GetParam().mouseX, GetParam().before), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeTest,
                         testing::Values(SEdgeCase{-491, 0, 250}, SEdgeCase{491, 0, -250}, SEdgeCase{-490, 7, 7},
                                         SEdgeCase{490, -3, -3}, SEdgeCase{0, 0, 0}));

TEST_F(MapTest, EdgeScrollingMovesTheMapUntilItsEnd)
{
    game::CSceneMap* map = OpenMap();
    h.engine->input.mouse = {500, 0, 0};
    h.Run(1.0f);
    EXPECT_LT(map->MapX(), -100.0f);
    // At 250 a second the 1024 units take about 4.1 seconds, so this run surely reaches the end.
    h.Run(6.0f);
    EXPECT_FLOAT_EQ(map->MapX(), -1024.0f);
    h.engine->input.mouse = {0, 0, 0};
    // Slowing from 250 at 360 a second would take about 0.7 seconds, so a zero after 0.1 shows
    // that the speed did not simply run down.
    h.Run(0.1f);
    EXPECT_EQ(map->Velocity(), 0.0f);
}

TEST_F(MapTest, CheatKeyOpensEveryLevelOnlyWithCheats)
{
    game::CSceneMap* map = OpenMap();
    h.engine->scenes.OnKeyUp(game::CSceneMap::kKeyOpenAll);
    EXPECT_TRUE(map->LevelButton(45)->IsDisabled());
    pugi::xml_document config;
    config.load_string(R"(<c><element id="cheats" type="bool" value="true"/></c>)");
    // The setting is loaded while the map is already open, so the key handler has to read it at
    // the time of the key press.
    h.engine->config.LoadFromNode(config.document_element());
    h.engine->scenes.OnKeyUp(game::CSceneMap::kKeyOpenAll);
    EXPECT_FALSE(map->LevelButton(45)->IsDisabled());
    h.engine->scenes.OnKeyUp(game::CSceneMap::kKeyAllTrophies);
    // The trophy key stops at number 43; number 44 must stay unearned.
    EXPECT_TRUE(h.profiles->HasTrophy("trophy_43"));
    EXPECT_FALSE(h.profiles->HasTrophy("trophy_44"));
}

} // namespace
