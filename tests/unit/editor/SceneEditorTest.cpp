#include "Game/editor/EditorLevelFile.h"
#include "Game/editor/SceneEditor.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/roads/LevelOverride.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/level/LevelTestSupport.h"

#include <chrono>
#include <fstream>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <thread>

namespace {

using velkar::CSceneEditor;

constexpr const char* kScreen = R"(<scene>
  <object type="image" id="background" width="1024" height="768"/>
  <object type="button" id="path_button" width="40" height="20" x="400" y="-340"/>
  <object type="button" id="resources_button" width="40" height="20" x="400" y="-300"/>
  <object type="button" id="buildings_button" width="40" height="20" x="400" y="-260"/>
  <object type="label" id="message"/>
</scene>)";

struct EditorFixture : testing::Test, testsupport::LevelFixture {
    EditorFixture()
    {
        engine->scenes.RegisterScene<CSceneEditor>("scene_editor");
        WriteText(CSceneEditor::kScreen, kScreen);
        WriteLevel(1);
        engine->players.folder = user.Path() + "/";
    }
    CSceneEditor& Open(int level = 1)
    {
        editor = dynamic_cast<CSceneEditor*>(engine->scenes.OpenScene("scene_editor"));
        int number = level;
        editor->DispatchEvent(Xal::Event("load_level", &number), nullptr);
        Frame(16);
        return *editor;
    }
    void Mouse(float x, float y)
    {
        engine->input.mouse = {x, y, 0.0f};
        editor->OnMouseMove();
    }
    void Click(float x, float y, int button = 0)
    {
        Mouse(x, y);
        editor->OnMouseDown(button);
        editor->OnMouseUp(button);
    }
    void Button(const char* id) { editor->DispatchEvent(Xal::Event(Xal::Event::MouseUp), editor->GetChild(id, true)); }
    void Key(int key)
    {
        editor->OnKeyDown(key);
        editor->OnKeyUp(key);
    }
    std::string Saved() const
    {
        std::ifstream file(velkar::LevelOverridePath(user.Path(), 1), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    XalTest::CTempFolder user;
    CSceneEditor* editor = nullptr;
};

std::vector<std::pair<int, int>> PairsOf(CSceneEditor& editor)
{
    std::vector<std::pair<int, int>> pairs;
    for (const auto& pair : editor.Level().Pairs()) pairs.emplace_back(pair.p1, pair.p2);
    return pairs;
}

struct SPathCase {
    const char* name;
    std::vector<std::tuple<float, float, int>> clicks; // on the emptied level: x, y, button
    size_t points;
    std::vector<std::pair<int, int>> pairs;
    int selected;
    bool refused; // "Select point first!" was printed
};

class PathMode : public EditorFixture, public testing::WithParamInterface<SPathCase> {};

TEST_P(PathMode, ClicksAddPointsAndPairs)
{
    const SPathCase& c = GetParam();
    CSceneEditor& scene = Open();
    Key('M');
    Button("path_button");
    ASSERT_EQ(scene.GetMode(), CSceneEditor::PathMode);
    testing::internal::CaptureStdout();
    for (const auto& [x, y, button] : c.clicks) Click(x, y, button);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(scene.Level().Points().size(), c.points);
    EXPECT_EQ(PairsOf(scene), c.pairs);
    EXPECT_EQ(scene.SelectedPoint(), c.selected);
    EXPECT_EQ(out.find("Info: Select point first!") != std::string::npos, c.refused) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathMode,
    testing::Values(SPathCase{"first_point_stands_alone", {{0, 0, 0}}, 1, {}, 0, false},
                    SPathCase{"next_point_joins_the_selected", {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 3, {{0, 1}, {1, 2}}, 2, false},
                    SPathCase{"unselected_needs_a_point_first", {{0, 0, 0}, {0, 0, 1}, {100, 0, 0}}, 1, {}, -1, true},
                    SPathCase{"clicking_a_point_selects_it", {{0, 0, 0}, {0, 0, 1}, {100, 0, 0}, {4, 3, 0}}, 1, {}, 0, true},
                    SPathCase{"clicking_another_point_joins_them", {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {2, -3, 0}}, 3,
                              {{0, 1}, {1, 2}, {2, 0}}, 0, false},
                    SPathCase{"no_pair_twice", {{0, 0, 0}, {100, 0, 0}, {0, 0, 0}, {100, 0, 0}}, 2, {{0, 1}}, 1, false}),
    [](const testing::TestParamInfo<SPathCase>& info) { return std::string(info.param.name); });

// A road object follows the mouse along the nearest pair and splits it where it is dropped;
// Delete takes the point, its pairs and the object; saving writes the edited level.
TEST_F(EditorFixture, PlacedObjectSplitsThePairAndIsSaved)
{
    CSceneEditor& scene = Open();
    Key('M');
    Button("path_button");
    Click(-100, 0);
    Click(100, 0);
    scene.CreateResource("game_resource_wood");
    EXPECT_EQ(scene.GetMode(), CSceneEditor::PlacingMode);
    Mouse(50, 40);
    Click(50, 40);
    EXPECT_EQ(scene.GetMode(), CSceneEditor::ObjectsMode);
    ASSERT_EQ(scene.Level().Points().size(), 3u);
    EXPECT_FLOAT_EQ(scene.Level().Points()[2].position.x, 50.0f);
    EXPECT_EQ(PairsOf(scene), (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}}));
    ASSERT_EQ(scene.Level().Objects().size(), 1u);
    EXPECT_EQ(scene.Level().Objects()[0].point, 2);
    // Shift-less keys: one unit right, a turn of 10 degrees.
    Key('D');
    Key('X');
    ASSERT_TRUE(scene.Save());
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_string(Saved().c_str()));
    const pugi::xml_node object = saved.child("objects").child("object");
    EXPECT_STREQ(object.attribute("resource_id").value(), "game_resource_wood");
    EXPECT_STREQ(object.attribute("point").value(), "2");
    EXPECT_STREQ(object.attribute("x").value(), "51");
    EXPECT_STREQ(object.attribute("ox").value(), "1");
    EXPECT_STREQ(object.attribute("angle").value(), "10");

    // Ctrl-click picks it up; Esc puts it back where it stood, a right click throws it away.
    engine->input.keys[Xal::VK::Control] = 1;
    Click(51, 0);
    engine->input.keys[Xal::VK::Control] = 0;
    EXPECT_EQ(scene.GetMode(), CSceneEditor::MovingMode);
    EXPECT_TRUE(scene.Level().Objects().empty());
    Key(Xal::VK::Escape);
    ASSERT_EQ(scene.Level().Objects().size(), 1u);
    EXPECT_EQ(scene.Level().Objects()[0].point, 2);

    Button("path_button");
    Click(50, 0);
    EXPECT_EQ(scene.SelectedPoint(), 2);
    Key(Xal::VK::Delete);
    EXPECT_EQ(scene.Level().Points().size(), 2u);
    EXPECT_TRUE(scene.Level().Pairs().empty());
    EXPECT_TRUE(scene.Level().Objects().empty());
}

// A level that cannot be played is not written: the edited level on disk stays whole and
// the editor stays open with the reason shown.
TEST_F(EditorFixture, AnUnplayableLevelIsNotSaved)
{
    CSceneEditor& scene = Open();
    ASSERT_TRUE(scene.Save());
    const std::string before = Saved();
    ASSERT_FALSE(before.empty());
    Key('M');
    testing::internal::CaptureStdout();
    Key(Xal::VK::F1 + 2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Info: Level 1 is not saved: the level has no road points"), std::string::npos) << out;
    EXPECT_NE(scene.Message().find("the level has no road points"), std::string::npos);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(engine->scenes.GetScene("scene_editor"), &scene);
}

// F3 saves and plays: the level scene loads the edited level, not the pack's.
TEST_F(EditorFixture, F3PlaysTheEditedLevel)
{
    Open();
    Button("path_button");
    Click(100, 0); // the line's last point
    Click(100, 100);
    Key(Xal::VK::F1 + 2);
    Frame(16);
    auto* game = dynamic_cast<velkar::CSceneVelkar*>(engine->scenes.GetScene("scene_game"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Roads().graph.PointCount(), 4u);
    EXPECT_EQ(game->GetLevel(), 1);
}

// F5 hands the selected point's scripts to the text editor; while it runs the editor
// scene takes no input, and what it wrote comes back.
TEST_F(EditorFixture, F5EditsTheSelectedPointsScripts)
{
    XalTest::CTempFolder tools;
    const std::string fake = tools.Path() + "/fake-editor";
    std::ofstream(fake) << "#!/bin/sh\nsleep 0.2\nfor f in \"$@\"; do echo \"-- $(basename \"$f\")\" >> \"$f\"; done\n";
    ::chmod(fake.c_str(), 0755);
    const char* visual = std::getenv("VISUAL");
    const std::string oldVisual = visual ? visual : "";
    ::setenv("VISUAL", fake.c_str(), 1);
    CSceneEditor& scene = Open();
    Button("path_button");
    Click(0, 0);
    ASSERT_EQ(scene.SelectedPoint(), 1);
    Key(Xal::VK::F1 + 4);
    EXPECT_TRUE(scene.EditingScripts());
    Click(300, 300); // held while the editor runs
    EXPECT_EQ(scene.Level().Points().size(), 3u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (scene.EditingScripts() && std::chrono::steady_clock::now() < end) {
        Frame(16);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(scene.EditingScripts());
    EXPECT_EQ(scene.Level().Points()[1].stepScript, "-- step.lua\n");
    EXPECT_EQ(scene.Level().Points()[1].initScript, "-- init.lua\n");

    ::setenv("VISUAL", (tools.Path() + "/missing editor").c_str(), 1);
    Key(Xal::VK::F1 + 4);
    EXPECT_FALSE(scene.EditingScripts());
    EXPECT_NE(scene.Message().find("could not be started"), std::string::npos) << scene.Message();
    EXPECT_EQ(scene.Level().Points()[1].stepScript, "-- step.lua\n");
    if (visual) ::setenv("VISUAL", oldVisual.c_str(), 1);
    else ::unsetenv("VISUAL");
}

// An edited level that is no XML is reported, and the packed level is played.
TEST_F(EditorFixture, ABrokenEditedLevelFallsBackToThePack)
{
    const std::string path = velkar::LevelOverridePath(user.Path(), 1);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "<points><point";
    const std::string out = Load(1);
    EXPECT_NE(out.find("is no XML"), std::string::npos) << out;
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Roads().graph.PointCount(), 3u);
}

} // namespace

namespace {

// F3 in a level opens the editor on that level only with "cheats" on.
TEST_F(EditorFixture, F3InTheLevelOpensTheEditorWithCheatsOnly)
{
    WriteLevel(2);
    for (const bool cheats : {false, true}) {
        pugi::xml_document config;
        config.load_string(cheats ? "<c><element id='cheats' type='bool' value='true'/></c>"
                                  : "<c><element id='cheats' type='bool' value='false'/></c>");
        engine->config.LoadFromNode(config.document_element());
        Load(2);
        ASSERT_NE(scene, nullptr);
        scene->OnKeyUp(Xal::VK::F1 + 2);
        Frame(16);
        auto* opened = dynamic_cast<CSceneEditor*>(engine->scenes.GetScene("scene_editor"));
        EXPECT_EQ(opened != nullptr, cheats);
        if (opened) {
            EXPECT_EQ(opened->GetLevel(), 2);
            EXPECT_EQ(opened->Level().Points().size(), 3u);
        }
    }
}

} // namespace

namespace {

// A save the disk refuses keeps the level in the editor and says why.
TEST_F(EditorFixture, ASaveTheDiskRefusesKeepsTheLevel)
{
    CSceneEditor& scene = Open();
    // A file where the level's folder would go.
    std::filesystem::create_directories(user.Path() + "/levels");
    std::ofstream(user.Path() + "/levels/1") << "in the way";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(scene.Save());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Info: Level 1 is not saved"), std::string::npos) << out;
    EXPECT_NE(scene.Message().find("cannot be made"), std::string::npos) << scene.Message();
    EXPECT_EQ(scene.Level().Points().size(), 3u);
    Key(Xal::VK::F1 + 2);
    EXPECT_EQ(engine->scenes.GetScene("scene_editor"), &scene);
}

} // namespace

namespace {

// A right click while placing or moving throws the object away; the road stays.
TEST_F(EditorFixture, ARightClickThrowsTheHeldObjectAway)
{
    CSceneEditor& scene = Open();
    scene.CreateResource("game_resource_food");
    Click(-50, 30, 1);
    EXPECT_EQ(scene.GetMode(), CSceneEditor::ObjectsMode);
    EXPECT_TRUE(scene.Level().Objects().empty());
    scene.CreateResource("game_resource_food");
    Click(0, 30);
    ASSERT_EQ(scene.Level().Objects().size(), 1u);
    EXPECT_EQ(scene.Level().Objects()[0].point, 1); // at the end of a pair: no new point
    engine->input.keys[Xal::VK::Control] = 1;
    Click(0, 0);
    engine->input.keys[Xal::VK::Control] = 0;
    ASSERT_EQ(scene.GetMode(), CSceneEditor::MovingMode);
    Click(80, 0, 1);
    EXPECT_TRUE(scene.Level().Objects().empty());
    EXPECT_EQ(scene.Level().Points().size(), 3u);
}

} // namespace

namespace {

// Ctrl-drag in path mode moves a point and the objects standing on it with their offsets.
TEST_F(EditorFixture, CtrlDragMovesThePointAndItsObjects)
{
    CSceneEditor& scene = Open();
    scene.CreateResource("game_resource_stone");
    Click(0, 10);
    Key('S'); // one unit down: the offset from its point
    Button("path_button");
    engine->input.keys[Xal::VK::Control] = 1;
    Mouse(0, 0);
    editor->OnMouseDown(0);
    Mouse(30, -40);
    editor->OnMouseUp(0);
    engine->input.keys[Xal::VK::Control] = 0;
    Mouse(60, 60);
    EXPECT_FLOAT_EQ(scene.Level().Points()[1].position.x, 30.0f);
    EXPECT_FLOAT_EQ(scene.Level().Points()[1].position.y, -40.0f);
    const auto& object = scene.Level().Objects()[0];
    ASSERT_NE(object.view, nullptr);
    EXPECT_FLOAT_EQ(object.view->GetPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(object.view->GetPosition().y, -39.0f);
}

// Page Down steps a house's level and wraps to 0 after its highest.
TEST_F(EditorFixture, PageDownStepsAHousesLevel)
{
    CSceneEditor& scene = Open();
    scene.CreateResource("game_house_tavern");
    Click(0, 10);
    auto* house = dynamic_cast<velkar::CBaseHouseObject*>(scene.Level().Objects()[0].view);
    ASSERT_NE(house, nullptr);
    const int highest = house->GetMaxLevel();
    std::vector<int> levels;
    for (int i = 0; i <= highest + 1; ++i) {
        levels.push_back(house->GetLevel());
        Key(Xal::VK::Next);
    }
    std::vector<int> expected;
    for (int i = 0; i <= highest; ++i) expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(levels, expected);
    ASSERT_TRUE(scene.Save());
    EXPECT_NE(Saved().find("level=\"1\""), std::string::npos) << Saved();
}

} // namespace
