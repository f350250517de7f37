/*
 * Follows a level scene through its life: loading the files into the HUD, waiting for the first
 * click, running its clocks, rating the time left, and then winning, ending or restarting. Most
 * tests write level files, load them, click the catcher that holds the level paused, and then step
 * frames by hand, so time moves only as far as a test says. Scripts run in the same engine as the
 * level's own, which lets a test set globals before a load and read them after it. The last two
 * tests cover an inventory rule that belongs to a single level.
 */
#include "Engine/scene/SliderObject.h"
#include "Engine/scene/WindowObject.h"
#include "Engine/text/LabelObject.h"
#include "Engine/core/Utf.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameTasks.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"
#include "tests/unit/text/StringTableSupport.h"

#include <cmath>
#include <pugixml.hpp>

namespace {

using velkar::CSceneVelkar;

class SceneVelkarTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    // Each call makes a new runner on the engine's one script system, so globals set through one
    // runner are seen by the next and by the level's scripts.
    testsupport::ScriptRunner Scripts() { return testsupport::ScriptRunner(engine->scripts); }
    std::string ClockText()
    {
        auto* label = dynamic_cast<Xal::CLabelObject*>(scene->GetChild("level_time_label", true));
        // The cast gives null both for a missing element and for one of another class, so a test
        // then fails with a readable text instead of a crash.
        return label ? Xal::Utf16ToUtf8(label->GetText()) : "<none>";
    }
    float Fill() { return scene->GetTimeSlider()->GetValue(); }
};

TEST_F(SceneVelkarTest, LoadsTheLevelIntoTheHudAndWaitsForTheCatcher)
{
    WriteLevel(1);
    const std::string out = Load(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(CSceneVelkar::Current(), scene);
    EXPECT_NE(out.find("Info: After load path - time: "), std::string::npos) << out;
    EXPECT_EQ(scene->Roads().graph.PointCount(), 3u);
    EXPECT_EQ(scene->GetEndPoint(), 2);
    // Loading leaves the level paused; the click on the catcher is what starts it.
    EXPECT_TRUE(scene->IsPaused());
    EXPECT_TRUE(scene->IsWaitingForStart());
    EXPECT_FLOAT_EQ(scene->GetLevelTime(), CSceneVelkar::kDefaultLevelTime);
    ASSERT_NE(scene->GetSortable(), nullptr);
    EXPECT_EQ(scene->GetSortable()->GetId(), "sortable");
    // Looked up without recursion, so these have to be direct children of the scene.
    for (const char* name : {"Pausable", "GameUpdater", "ActionManager", "GameTasks", "Booster Manager", "GameDialog",
                             "Bonus Manager", "TutorialWindow"})
        EXPECT_NE(scene->GetChild(name, false), nullptr) << name;
    EXPECT_NE(scene->GetChild("DescriptionManager", true), nullptr);
    // Level 1 has no craft button.
    EXPECT_FALSE(scene->GetChild("craft", true)->IsVisible());
    EXPECT_TRUE(scene->GetChild("craft", true)->IsDisabled());
    // The 100 route dots wait hidden in the layer of the road objects.
    size_t dots = 0;
    for (size_t i = 0; i < scene->GetSortable()->ChildCount(); ++i)
        dots += scene->GetSortable()->ChildAt(i)->GetId() == "im";
    EXPECT_EQ(dots, velkar::CPathMarkers::kPoolSize);
}

TEST_F(SceneVelkarTest, FourWorkersOnlyTheFirstFreeExceptOnTheLastLevel)
{
    // Level 1 stands for the ordinary case, with workers 1 to 3 locked. Level 44 differs in that
    // its last worker is hidden, and on level 45 all four are free.
    for (const int level : {1, 44, 45}) {
        WriteLevel(level);
        Load(level);
        ASSERT_EQ(scene->Workers().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const velkar::CWorker& worker = *scene->Workers()[size_t(i)];
            EXPECT_EQ(worker.GetWorkerType(), i);
            EXPECT_EQ(worker.GetId(), "Worker");
            const bool free = i == 0 || level == 45;
            EXPECT_EQ(worker.IsVisible(), free) << level << " " << i;
            const int job = free ? velkar::CWorker::Free
                                 : (i == 3 && level == 44 ? velkar::CWorker::Hidden : velkar::CWorker::Locked);
            EXPECT_EQ(worker.GetJob(), job) << level << " " << i;
        }
    }
}

TEST_F(SceneVelkarTest, ASecondClickOnTheCatcherDoesNothing)
{
    WriteLevel(1);
    Load(1);
    ClickCatcher();
    EXPECT_FALSE(scene->IsPaused());
    EXPECT_FALSE(scene->GetChild("click_catcher", true)->IsVisible());
    EXPECT_TRUE(scene->GetGameUpdater()->IsVisible());
    // 55 frames of 0.04 s make 2.2 s, shown as 00:02. A second start would put the clock back to
    // 00:00.
    for (int i = 0; i < 55; ++i) Frame(40);
    EXPECT_EQ(ClockText(), "00:02");
    ClickCatcher();
    Frame(0);
    EXPECT_EQ(ClockText(), "00:02"); // not started again from zero
}

TEST_F(SceneVelkarTest, ClockCountsMinutesAndSecondsOnceStarted)
{
    WriteLevel(1);
    Load(1);
    // These two seconds pass before the click and must not count.
    for (int i = 0; i < 50; ++i) Frame(40);
    EXPECT_EQ(ClockText(), "--:--") << "paused until the click";
    ClickCatcher();
    for (int i = 0; i < 50; ++i) Frame(40); // the engine's longest step is 0.04 s
    // Together with the 50 frames above this makes 1600 * 0.04 = 64 s, which also takes the clock
    // past its first full minute.
    for (int i = 0; i < 1550; ++i) Frame(40);
    EXPECT_EQ(ClockText(), "01:04");
}

TEST_F(SceneVelkarTest, BlockedClicksStopPlayTimeButNotTheLevelClock)
{
    WriteLevel(5);
    Load(5);
    ClickCatcher();
    Frame(40);
    Scripts().Script("g_GameHelper:SetBlockClicks(true)");
    EXPECT_TRUE(scene->IsClicksBlocked());
    const float play = velkar::LevelPlayTime();
    const float elapsed = scene->GetElapsedTime();
    // 25 frames make exactly one second. The elapsed time grows by it, so blocking clicks still
    // uses up the level's time limit.
    for (int i = 0; i < 25; ++i) Frame(40);
    EXPECT_FLOAT_EQ(velkar::LevelPlayTime(), play);
    EXPECT_NEAR(scene->GetElapsedTime(), elapsed + 1.0f, 1e-3f);
    // Mouse input only reaches an open pause menu meanwhile.
    EXPECT_EQ(scene->OnMouseDown(0), Xal::InputResult::Handled);
}

// The pause window and the new-trophy window are modal: while one is open the level's
// clocks stand still, so pausing costs no stars; a window that is not modal holds nothing.
TEST_F(SceneVelkarTest, AModalWindowOverTheLevelHoldsBothClocks)
{
    WriteLevel(5);
    Load(5);
    ClickCatcher();
    Frame(40);
    // The second round is the control: the same window without the modal flag must let the full
    // second through.
    for (const bool modal : {true, false}) {
        auto* window = new Xal::CWindowObject("PauseMenu");
        window->SetModal(modal);
        window->Show();
        scene->AddChild(window);
        // One frame with the window in place before the readings, so that the measured second lies
        // wholly after it opened.
        Frame(40);
        const float play = velkar::LevelPlayTime();
        const float elapsed = scene->GetElapsedTime();
        for (int i = 0; i < 25; ++i) Frame(40);
        const float expected = modal ? 0.0f : 1.0f;
        EXPECT_NEAR(velkar::LevelPlayTime() - play, expected, 1e-3f) << "modal " << modal;
        EXPECT_NEAR(scene->GetElapsedTime() - elapsed, expected, 1e-3f) << "modal " << modal;
        window->Destroy();
        // Destroying takes effect over a frame, so this one passes before the clocks are read
        // again.
        Frame(40);
        const float resumed = velkar::LevelPlayTime();
        Frame(40);
        EXPECT_GT(velkar::LevelPlayTime(), resumed) << "the clocks run again once the window is gone";
    }
}

TEST_F(SceneVelkarTest, TrophyTimersAdvanceOnlyWhilePlaying)
{
    WriteLevel(5);
    Load(5);
    ClickCatcher();
    for (int i = 0; i < 400; ++i) Frame(40); // 16 s
    // The goal is reached somewhere within these 16 s. The second stretch would reach it again if
    // the timer were not limited to once per level.
    EXPECT_EQ(profile->progress["trophy_38"], 1);
    for (int i = 0; i < 400; ++i) Frame(40);
    EXPECT_EQ(profile->progress["trophy_38"], 1) << "once per level";
}

struct SFillCase {
    float elapsed;
    float fill;
};

TEST_F(SceneVelkarTest, SliderFillFallsToFortyPercentThenEmptiesInTheLastMinute)
{
    WriteLevel(5);
    Load(5);
    ClickCatcher();
    scene->SetLevelTime(160.0f);
    for (const SFillCase c : {SFillCase{0, 1.0f}, {50, 0.7f}, {100, 0.4f}, {130, 0.2f}, {145, 0.1f}, {159.9f, 0.00067f}}) {
        scene->SetElapsedTime(c.elapsed);
        // An empty frame refreshes the slider without adding to the time just set.
        Frame(0);
        EXPECT_NEAR(Fill(), c.fill, 1e-3f) << c.elapsed;
    }
    // One more step of 0.04 s would give 160.03, so the limit has to cut it off.
    scene->SetElapsedTime(159.99f);
    Frame(40);
    EXPECT_FLOAT_EQ(scene->GetElapsedTime(), 160.0f) << "held at the limit";
}

struct SStarCase {
    const char* name;
    int level;
    int mode;
    float secondsLeft;
    int stars;
};

// The base fixture is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StarRating : public SceneVelkarTest, public testing::WithParamInterface<SStarCase> {};

TEST_P(StarRating, FollowsTheTimeLeft)
{
    const SStarCase& c = GetParam();
    // Set before the load, so the level runs in this mode from the start.
    profile->mode = c.mode;
    WriteLevel(c.level);
    Load(c.level);
    scene->SetLevelTime(200.0f);
    // The rating depends on the time left, so the elapsed time is worked out backwards: 60 s left
    // of 200 means 140 s elapsed.
    scene->SetElapsedTime(200.0f - c.secondsLeft);
    EXPECT_EQ(scene->StarRating(), c.stars);
}

// Both limits belong to the better rating: 60 s left still gives three stars and 30 s still two.
// The cases half a second below would fail if the time were rounded to the nearest second first,
// since 59.5 would become 60. Level 1 and the relaxed mode ignore the time altogether.
INSTANTIATE_TEST_SUITE_P(
    Table, StarRating,
    testing::Values(SStarCase{"LevelOneAlwaysThree", 1, velkar::kModeNormal, 0.0f, 3},
                    SStarCase{"RelaxedAlwaysThree", 7, velkar::kModeRelaxed, 0.0f, 3},
                    SStarCase{"ExactlySixtyLeftIsThree", 7, velkar::kModeNormal, 60.0f, 3},
                    SStarCase{"JustUnderSixtyIsTwo", 7, velkar::kModeNormal, 59.5f, 2},
                    SStarCase{"ExactlyThirtyLeftIsTwo", 7, velkar::kModeNormal, 30.0f, 2},
                    SStarCase{"JustUnderThirtyIsOne", 7, velkar::kModeNormal, 29.5f, 1},
                    SStarCase{"OutOfTimeIsOne", 7, velkar::kModeNormal, 0.0f, 1}),
    [](const testing::TestParamInfo<SStarCase>& info) { return std::string(info.param.name); });

struct SLevelTimeCase {
    int level;
    float limit;
};

// The script asks for 60 s and the level adds to it: 90 s up to level 12 and 85 s from level 13
// on. Levels 12 and 13 sit on both sides of the change.
TEST_F(SceneVelkarTest, SetLevelTimeGivesEarlyLevelsMoreExtraTime)
{
    for (const SLevelTimeCase c : {SLevelTimeCase{1, 150.0f}, {12, 150.0f}, {13, 145.0f}, {45, 145.0f}}) {
        WriteLevel(c.level);
        Load(c.level);
        // A value other than zero, so that the check below proves the call also sets the clock
        // back.
        scene->SetElapsedTime(33.0f);
        Scripts().Script("g_GameHelper:SetLevelTime(60)");
        EXPECT_FLOAT_EQ(scene->GetLevelTime(), c.limit) << c.level;
        EXPECT_FLOAT_EQ(scene->GetElapsedTime(), 0.0f);
    }
}

TEST_F(SceneVelkarTest, ScriptStateInGArrayIsEmptiedOnEveryLoad)
{
    WriteLevel(3);
    Load(3);
    auto scripts = Scripts();
    scripts.Script("g_Array.seen = 7");
    scene->DispatchEvent(Xal::Event("debug_restart"), nullptr);
    // The table itself has to exist after the reload too: indexing nil would raise a script error
    // and leave seen unset.
    scripts.Script("seen = g_Array.seen == nil");
    EXPECT_TRUE(scripts.Boolean("seen"));
}

TEST_F(SceneVelkarTest, ScriptsRunAtTheirMomentsWithTheirObjects)
{
    // Point scripts run in file order and the startup script comes after them, which gives p0, p2,
    // s. An alias set by point 0 can already be read by point 2, and a script that changes g_Point
    // changes the point in the graph, as the check for Water shows.
    WriteLevel(2, R"xml(<config startup="startupSelf = (this ~= nil); order = order .. 's'; kind = E_TASK_IRON"/>
<points>
  <point id="0" x="0" y="0" script_step="" script_init="order = (order or '') .. 'p0'; g_GameHelper:AddPointAlias('LiftElevator', g_Point)"/>
  <point id="1" x="5" y="0" script_step="" script_init=""/>
  <point id="2" x="9" y="0" script_step="" script_init="order = order .. 'p2'; g_Point.additionalType = 1; alias = g_GameHelper:GetPointByAlias('LiftElevator')"/>
</points><pairs/><objects/>)xml");
    auto scripts = Scripts();
    // Globals outlive a level, so a leftover value would be put in front of the expected text.
    scripts.Script("order = nil");
    Load(2);
    EXPECT_EQ(scripts.Text("order"), "p0p2s");
    EXPECT_TRUE(scripts.Boolean("startupSelf"));
    EXPECT_EQ(scripts.Number("kind"), 11);
    EXPECT_EQ(scripts.Number("alias"), 0);
    EXPECT_EQ(scene->Roads().graph.Point(2).additionalType, velkar::GamePoint::Water);
    // The alias given by the script of point 0 is what makes it an elevator point.
    EXPECT_TRUE(scene->Roads().IsElevatorPoint(0));
    // Nothing in this file sets an end point, and -1 stands for none.
    EXPECT_EQ(scene->GetEndPoint(), -1);
}

TEST_F(SceneVelkarTest, ALevelWithoutFilesGoesBackToTheMap)
{
    const std::string out = Load(33);
    EXPECT_NE(out.find("Info: Level 33 cannot be played: its road file xml/levels/33/path.xml is missing or unreadable; "
                       "back to the map"),
              std::string::npos)
        << out;
    // The change of scene is carried out by a frame and not inside the load.
    Frame(0);
    EXPECT_EQ(engine->scenes.OpenSceneNames(), std::vector<std::string>{"scene_map"});
}

TEST_F(SceneVelkarTest, TheStartBannerNamesTheLevelByItsTitleElseItsNumber)
{
    std::string hud = testsupport::kTestHud;
    // A replacement of length 0 inserts the label in front of the banner.
    hud.replace(hud.find("<object type=\"image\" id=\"banner\""), 0, "<object type=\"label\" id=\"start_title\"/>");
    WriteText(CSceneVelkar::kHudScreen, hud);
    pugi::xml_document table;
    // Level 3 has an empty title and level 4 none at all; both have to fall back to the word and
    // the number. The temporary string lives until the call ends, which is enough because
    // load_string copies it.
    table.load_string(
        testsupport::StringTable({{"game_level", "Level "}, {"level_title_2", "Wood and Bread"}, {"level_title_3", ""}})
            .c_str());
    engine->localization.LoadTable(table.document_element());
    const std::pair<int, const char*> cases[] = {{2, "Wood and Bread"}, {3, "Level 3"}, {4, "Level 4"}};
    for (const auto& [level, shown] : cases) {
        WriteLevel(level);
        Load(level);
        ASSERT_NE(scene, nullptr) << level;
        auto* title = dynamic_cast<Xal::CLabelObject*>(scene->GetChild("start_title", true));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(Xal::Utf16ToUtf8(title->GetText()), shown) << level;
        // Closes the level before the next one loads, so that each round starts without an open
        // game scene.
        engine->scenes.CloseScene("scene_game");
        Frame(0);
    }
}

TEST_F(SceneVelkarTest, LevelArtWithoutSortableStillLoadsTheRoads)
{
    WriteLevel(4, testsupport::kLineRoads, "<scene><object type='container' id='trees'/></scene>");
    const std::string out = Load(4);
    EXPECT_NE(out.find("Info: xml/levels/4/scene.xml: no \"sortable\" element"), std::string::npos) << out;
    EXPECT_EQ(scene->Roads().graph.PointCount(), 3u);
    // Without the element, the root of the level art takes its place, so road objects still have a
    // layer to go into.
    EXPECT_EQ(scene->GetSortable()->GetId(), "scene");
}

TEST_F(SceneVelkarTest, WinPendingOpensTheWinWindowHalfASecondLater)
{
    // Overrides just the one call under test; the base class supplies the rest.
    struct CWindows : velkar::ILevelWindows {
        void ShowWinWindow(CSceneVelkar&) override { ++wins; }
        int wins = 0;
    };
    auto owned = std::make_unique<CWindows>();
    CWindows* windows = owned.get();
    velkar::LevelParts().windows = std::move(owned);
    WriteLevel(5);
    Load(5);
    ClickCatcher();
    scene->SetWinPending();
    // 10 frames make 0.4 s, still short of the half second. The 6 below bring it to 0.64 s, and
    // the exact count of 1 shows that the window doesn't open again on the following frames.
    for (int i = 0; i < 10; ++i) Frame(40);
    EXPECT_EQ(windows->wins, 0);
    for (int i = 0; i < 6; ++i) Frame(40);
    EXPECT_EQ(windows->wins, 1);
    // Puts the plain opener back, because the level parts are shared with later tests. This
    // destroys the object that windows points to.
    velkar::LevelParts().windows = std::make_unique<velkar::ILevelWindows>();
}

TEST_F(SceneVelkarTest, LevelEndSendsTheFreeWorkersToTheEndPoint)
{
    // On this level all four workers are free, so all of them have to join the walk.
    WriteLevel(45);
    Load(45);
    // The level counts as finished at once, but the walk itself waits for the click on the
    // catcher.
    scene->StartLevelEnd(); // a goal met while the level loads
    EXPECT_TRUE(scene->IsLevelFinished());
    Frame(0);
    for (const velkar::CWorker* worker : scene->Workers())
        EXPECT_EQ(worker->GetTargetPoint(), -1) << "nobody leaves while the start banner is up";
    ClickCatcher();
    Frame(0); // the walk starts on the next update
    // Point 2 is the end point of the default roads; before the walk the target was -1, meaning
    // none.
    for (const velkar::CWorker* worker : scene->Workers()) EXPECT_EQ(worker->GetTargetPoint(), 2);
    EXPECT_EQ(scene->Workers()[0]->GetJob(), velkar::CWorker::Celebrating);
}

TEST_F(SceneVelkarTest, RestartAfterTheDrawPassLoadsTheSameLevelInAFreshScene)
{
    WriteLevel(6);
    Load(6);
    CSceneVelkar* old = scene;
    // Unlike the debug_restart event, which reloads in place, this request replaces the scene
    // object. It is carried out over the following frames, so the current scene has to be looked
    // up again.
    scene->RequestRestart();
    Frame(0);
    Frame(0);
    CSceneVelkar* fresh = CSceneVelkar::Current();
    ASSERT_NE(fresh, nullptr);
    // The old pointer is only compared here, never followed.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->GetLevel(), 6);
    EXPECT_TRUE(fresh->IsWaitingForStart());
}

} // namespace

namespace {

TEST_F(SceneVelkarTest, OnLevelElevenTheCatsThreePartsBecomeTheCatOnceAllAreFound)
{
    WriteLevel(11);
    Load(11);
    ASSERT_NE(scene, nullptr);
    velkar::CGameInventory& inventory = *scene->Inventory();
    // Gives the level a goal for the finished cat, to show that joining the parts counts as
    // finding it.
    scene->GetGameTasks()->AddCustomTask("cat", 1);
    // One more head than needed: joining takes one of each part, so one head has to remain while
    // body and tail drop to 0.
    inventory.AddItem("cat_head", 2);
    inventory.AddItem("cat_body", 1);
    // Head and body alone are not enough; the tail below completes the set and triggers the
    // joining at once, without a frame in between.
    EXPECT_EQ(inventory.GetItemCount("cat"), 0);
    inventory.AddItem("cat_tail", 1);
    EXPECT_EQ(inventory.GetItemCount("cat"), 1);
    EXPECT_EQ(inventory.GetItemCount("cat_head"), 1);
    EXPECT_EQ(inventory.GetItemCount("cat_body"), 0);
    EXPECT_EQ(inventory.GetItemCount("cat_tail"), 0);
    EXPECT_EQ(scene->GetGameTasks()->Tasks().front().progress, 1);
}

TEST_F(SceneVelkarTest, OnOtherLevelsTheCatsPartsStayApart)
{
    WriteLevel(12);
    Load(12);
    ASSERT_NE(scene, nullptr);
    velkar::CGameInventory& inventory = *scene->Inventory();
    // The same three parts as on level 11, one of each, so only the level number can keep them
    // from joining.
    for (const char* part : {"cat_head", "cat_tail", "cat_body"}) inventory.AddItem(part, 1);
    EXPECT_EQ(inventory.GetItemCount("cat"), 0);
    EXPECT_EQ(inventory.GetItemCount("cat_tail"), 1);
}

} // namespace
