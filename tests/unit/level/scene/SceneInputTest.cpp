/*
 * Drives a loaded level through its inputs: clicks on HUD elements, mouse and keyboard calls,
 * cheat keys and script helpers. The fixture swaps the level's window opener for a log before it
 * loads level 7, so most tests act on the scene and then read which windows were asked for. Others
 * look at the scene, its workers, its resources or the player profile instead. The opener is
 * shared by the whole program, so the fixture puts a plain one back at the end.
 */
#include "Game/level/objects/ResourceCount.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/workers/Worker.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <pugixml.hpp>

namespace {

using velkar::CSceneVelkar;

// Counts the windows the level asks for.
struct CWindowLog : velkar::ILevelWindows {
    void ShowWinWindow(CSceneVelkar&) override { log += "win "; }
    void OpenPauseMenu(CSceneVelkar& scene) override
    {
        log += "pause ";
        // Unlike the other two, this one leaves an object with the id PauseMenu in the scene, so
        // that a menu is present when the level is asked to open it again.
        auto* menu = new Xal::CBaseObject("PauseMenu");
        scene.AddChild(menu);
    }
    void OpenCraftWindow(CSceneVelkar&) override { log += "craft "; }
    std::string log;
};

class SceneInputTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    SceneInputTest()
    {
        auto owned = std::make_unique<CWindowLog>();
        // The shared level parts take ownership on the next line. This plain pointer keeps access
        // to the log and is valid until the destructor replaces the opener.
        windows = owned.get();
        velkar::LevelParts().windows = std::move(owned);
        WriteLevel(7);
        // Cuts off the closing tag, which is 6 characters long, and appends two more elements with
        // a new closing tag. The file has to be written before Load, which builds the HUD from it.
        WriteText("xml/screens/velkar/velkar.xml", std::string(testsupport::kTestHud).replace(
                                                       std::string(testsupport::kTestHud).rfind("</hud>"), 6,
                                                       R"(<object type="image" id="startup" width="9" height="9" clickable="1"/>
                                                          <object type="button" id="menu" width="9" height="9"/></hud>)"));
        Load(7);
    }
    // Runs before the base fixture is torn down, and destroys the log that windows points to.
    ~SceneInputTest() override { velkar::LevelParts().windows = std::make_unique<velkar::ILevelWindows>(); }
    // Sends the event with the element as its target, so neither the mouse position nor the
    // element's place on the screen matters.
    void Click(const char* element) { scene->DispatchEvent(Xal::Event(Xal::Event::MouseUp), scene->GetChild(element, true)); }
    void Cheats()
    {
        pugi::xml_document cheats;
        cheats.load_string("<c><element id='cheats' type='bool' value='true'/></c>");
        engine->config.LoadFromNode(cheats.document_element());
    }
    CWindowLog* windows = nullptr;
};

TEST_F(SceneInputTest, HudClicksByElementName)
{
    Click("menu");
    Click("craft");
    EXPECT_EQ(windows->log, "pause craft ");
    Click("startup");
    EXPECT_FALSE(scene->GetChild("startup", true)->IsVisible());
    // A press is not a click.
    scene->DispatchEvent(Xal::Event(Xal::Event::MouseDown), scene->GetChild("menu", true));
    EXPECT_EQ(windows->log, "pause craft ");
    // The craft window also opens on this event, which needs no target element.
    scene->DispatchEvent(Xal::Event("show_character"), nullptr);
    EXPECT_EQ(windows->log, "pause craft craft ");
}

TEST_F(SceneInputTest, ComingBackToTheWindowOpensThePauseMenuOnce)
{
    scene->OnDeviceRestored();
    // An empty frame lets the scene update between the two returns without moving time on.
    Frame(0);
    scene->OnDeviceRestored();
    EXPECT_EQ(windows->log, "pause ");
}

TEST_F(SceneInputTest, BlockedClicksReachOnlyAnOpenPauseMenu)
{
    for (int i = 0; i < 15; ++i) Frame(40); // the overlay swallows clicks while the level fades in
    scene->SetClicksBlocked(true);
    engine->input.mouse = {200, 200, 0}; // over the catcher only
    EXPECT_EQ(scene->OnMouseMove(), Xal::InputResult::Handled);
    scene->OnMouseDown(0);
    scene->OnMouseUp(0);
    EXPECT_TRUE(scene->IsWaitingForStart()) << "the catcher under the mouse saw nothing";
    // The same three calls at the same mouse position now start the level, so the block alone made
    // the difference.
    scene->SetClicksBlocked(false);
    scene->OnMouseMove();
    scene->OnMouseDown(0);
    scene->OnMouseUp(0);
    EXPECT_FALSE(scene->IsWaitingForStart());
}

TEST_F(SceneInputTest, CheatKeysOnlyWithCheatsOn)
{
    scene->OnKeyUp('U');
    EXPECT_EQ(windows->log, "");
    Cheats();
    scene->OnKeyUp('U');
    scene->OnKeyUp('I');
    EXPECT_EQ(windows->log, "win craft ");
    // The key moves on from level 7 to level 8, whose files have to exist by then.
    WriteLevel(8);
    scene->OnKeyUp(Xal::VK::Next);
    Frame(0);
    // From here on scene is only compared, because the next level lives in another scene object.
    ASSERT_NE(CSceneVelkar::Current(), scene);
    EXPECT_EQ(CSceneVelkar::Current()->GetLevel(), 8);
    EXPECT_TRUE(CSceneVelkar::Current()->IsWaitingForStart());
}

TEST_F(SceneInputTest, HoldingPOrDWithCheatsPutsTheFirstWorkerOrTheDwarfUnderTheMouse)
{
    // The dwarf is added after the level's own workers, so the first entry of Workers() is still
    // an ordinary one.
    auto* dwarf = new velkar::CWorker("Worker", &scene->Roads());
    dwarf->SetType(velkar::kDwarf);
    scene->AdoptWorker(dwarf);
    scene->GetSortable()->AddChild(dwarf);
    Cheats();
    const struct {
        int key;
        velkar::CWorker* moved;
    } cases[] = {{'P', scene->Workers()[0]}, {'D', dwarf}};
    for (const auto& c : cases) {
        // The key code is part of the position, which gives x = 120 for P (80) and x = 108 for D
        // (68). A worker left over from the other case can't pass by chance.
        engine->input.mouse = {40.0f + float(c.key), -30, 0};
        engine->input.keys[c.key] = 1;
        Frame(0);
        engine->input.keys[c.key] = 0;
        EXPECT_EQ(c.moved->GetPosition(), Xal::Vector(40.0f + float(c.key), -30, 0)) << char(c.key);
    }
}

TEST_F(SceneInputTest, MWithCheatsAddsFiveHundredOfEachResource)
{
    scene->GetResources()->Init(1, 2, 3, 4, 5);
    scene->OnKeyUp('M');
    EXPECT_EQ(scene->GetResources()->Get(velkar::kGold), 5) << "no cheat without cheats on";
    Cheats();
    scene->OnKeyUp('M');
    // Init gave each kind its number plus one, so 500 more makes 501 + kind: 501 for food, 505 for
    // gold.
    for (int kind = velkar::kFood; kind <= velkar::kGold; ++kind) EXPECT_EQ(scene->GetResources()->Get(kind), 501 + kind);
}

TEST_F(SceneInputTest, ScriptsCastObjectsToTheGameClasses)
{
    testsupport::ScriptRunner scripts(engine->scripts);
    // The worker is local to the script, while the results are globals so that the test can read
    // them afterwards. A cast to the wrong class has to give nil and not a script error.
    const std::string errors = scripts.Script(R"(
        local worker = g_GameHelper:CastToWorker(this:GetChild('Worker', true))
        workerType = worker:GetWorkerType()
        notPerson = g_GameHelper:CastToPerson(this:GetChild('game_container', true)) == nil
        updater = g_GameUpdater:GetId()
        g_GameHelper:ProgressTrophy('trophy_7', 2))", scene);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(scripts.Number("workerType"), 0);
    EXPECT_TRUE(scripts.Boolean("notPerson"));
    EXPECT_EQ(scripts.Text("updater"), "GameUpdater");
    EXPECT_EQ(profile->progress["trophy_7"], 2);
    scripts.Script("g_GameHelper:InstantWin()");
    EXPECT_EQ(windows->log, "win ");
}

TEST_F(SceneInputTest, ScriptsLeavePointsAndRecipesForTheLevel)
{
    testsupport::ScriptRunner scripts(engine->scripts);
    EXPECT_EQ(scripts.Script(R"(
        g_GameHelper:UnlockCraft('rope')
        g_GameHelper:HideResource(this:GetChild('banner', true)))", scene),
              "");
    EXPECT_EQ(scene->UnlockedCrafts(), std::vector<std::string>{"rope"});
    // Points come through "g_Point" in the points' own scripts.
    engine->scripts.SetGlobal("g_Point", &scene->Roads().graph.Point(1));
    // Both thief points are the same road point under different names. Removal goes by name, so
    // taking away barn has to leave mill.
    scripts.Script("g_GameHelper:AddThiefPoint(g_Point, 'barn'); g_GameHelper:AddThiefPoint(g_Point, 'mill');"
                   "g_GameHelper:RemoveThiefPoint('barn'); g_GameHelper:AddTiredPoint(g_Point)");
    ASSERT_EQ(scene->ThiefPoints().size(), 1u);
    EXPECT_EQ(scene->ThiefPoints()[0].second, "mill");
    EXPECT_EQ(scene->ThiefPoints()[0].first.id, 1);
    ASSERT_EQ(scene->TiredPoints().size(), 1u);
    Xal::CBaseObject* banner = scene->GetChild("banner", true);
    // Hiding shrinks the object over time; 20 frames of 40 ms give it 0.8 s to reach zero.
    for (int i = 0; i < 20; ++i) Frame(40);
    EXPECT_FLOAT_EQ(banner->GetScale().x, 0.0f);
    // A reload forgets them.
    scene->DispatchEvent(Xal::Event("debug_restart"), nullptr);
    EXPECT_TRUE(scene->ThiefPoints().empty());
    EXPECT_TRUE(scene->UnlockedCrafts().empty());
}

} // namespace
