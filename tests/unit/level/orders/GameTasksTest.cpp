/*
 * Drives the goals and resource counters of a loaded level, mostly through script calls, and
 * checks progress, the goal panel, trophies, counter labels and the end of the level. A change to
 * a resource also credits the goal that goes with it; a met goal leaves the list, and the level is
 * finished once the list runs empty. The fixture writes the hud and the roads before it loads the
 * level, so a test that wants another hud has to write it and load again. The last test follows
 * the win itself, from the met goal to the win window.
 */
#include "Engine/core/Utf.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/workers/Worker.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

namespace {

using velkar::CGameResourcesManager;
using velkar::CGameTasks;

// Two obstacles of the clean-road goal and a breakdown (never credited) on the line of the
// level fixture.
std::string ObstacleRoads()
{
    std::string roads = testsupport::kLineRoads;
    // 10 is the length of the replaced tag. If the fixture's roads ever lose that tag, find
    // returns npos and replace throws std::out_of_range.
    roads.replace(roads.find("<objects/>"), 10, R"(<objects>
  <object id="A" resource_id="game_obstacle_bullet_ball" point="1" x="0" y="0"/>
  <object id="B" resource_id="game_obstacle_bullet_ball" point="2" x="100" y="0"/>
  <object id="C" resource_id="game_obstacle_breakdown" point="0" x="-100" y="0"/>
</objects>)");
    return roads;
}

class GameTasksTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    GameTasksTest()
    {
        std::string hud = testsupport::kTestHud;
        // rfind picks the closing tag, so the panel's container becomes the last child of the hud.
        hud.insert(hud.rfind("</hud>"), R"(<object type="container" id="tasks">
          <object type="image" id="task_panel" width="220" height="150"/>
          <object type="image" id="task_left" width="30" height="40" x="-95"/>
          <object type="image" id="task_middle" width="160" height="40"/>
          <object type="image" id="task_right" width="30" height="40" x="95"/></object>)");
        WriteText(velkar::CSceneVelkar::kHudScreen, hud);
        // Both obstacle ids must be known to the factory before Load builds the objects of the
        // level.
        velkar::CPathObjectFactory::Instance().Register(
            "game_obstacle_bullet_ball", [] { return std::make_unique<velkar::CBasePathObject>(); });
        velkar::CPathObjectFactory::Instance().Register(
            "game_obstacle_breakdown", [] { return std::make_unique<velkar::CBasePathObject>(); });
        WriteLevel(1, ObstacleRoads());
        Load(1);
    }
    CGameTasks& Tasks() { return *scene->GetGameTasks(); }
    CGameResourcesManager& Resources() { return *scene->GetResources(); }
    // Returns the error text of the script, empty when it ran through. Tests that ignore the
    // result notice a broken script only by its missing effect.
    std::string Script(const std::string& code) { return testsupport::ScriptRunner(engine->scripts).Script(code); }
};

// The goal was met and is gone.
constexpr int kMet = -1000;

struct SCreditCase {
    const char* name;
    int kind;
    int target;
    const char* script; // run after the goal is added
    int progress;       // afterwards, or kMet
};

class GoalCredit : public GameTasksTest, public testing::WithParamInterface<SCreditCase> {};

// The 20 wood from Init is not credited, since a goal counts changes from 0. Adding 15 and
// spending 10 therefore gives 5, not 25, and spending 30 gives -30 although the counter itself
// stands at -10.
TEST_P(GoalCredit, FollowsWhatTheCountersDo)
{
    const SCreditCase& c = GetParam();
    Script("g_GameResources:Init(0, 20, 0, 0, 0)\ng_GameTasks:AddTask(" + std::to_string(c.kind) + ", " +
           std::to_string(c.target) + ")");
    // Holds for a target of 0 as well: adding such a goal does not complete it, only the next
    // change of its resource does.
    ASSERT_EQ(Tasks().Tasks().size(), 1u);
    const std::string err = Script(c.script);
    EXPECT_EQ(err, "");
    if (c.progress == kMet) {
        EXPECT_TRUE(Tasks().Tasks().empty());
        EXPECT_TRUE(scene->IsLevelFinished());
        // A met goal has left the list, so reading the first entry below would run past its end.
        return;
    }
    ASSERT_EQ(Tasks().Tasks().size(), 1u);
    EXPECT_EQ(Tasks().Tasks()[0].progress, c.progress);
    EXPECT_FALSE(scene->IsLevelFinished());
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoalCredit,
    testing::Values(
        SCreditCase{"SpendingWoodLowersAWoodGoal", 2, 50, "g_GameResources:Add(1, 15)\ng_GameResources:Spend(1, 10)", 5},
        SCreditCase{"OtherResourcesLeaveIt", 2, 50, "g_GameResources:Add(0, 15)\ng_GameResources:Add(4, 3)", 0},
        SCreditCase{"UnknownResourceChangesNothing", 2, 50, "g_GameResources:Add(7, 15)", 0},
        SCreditCase{"GoldCountsForTheGoldGoal", 7, 5, "g_GameResources:Add(4, 5)", kMet},
        SCreditCase{"AReachedTargetCompletesOnTheNextChange", 10, 0, "g_GameResources:Add(2, 1)", kMet},
        SCreditCase{"CompleteTaskOfAnotherKind", 1, 5, "g_GameTasks:CompleteTask(2, 5)", 0},
        SCreditCase{"CompleteTaskWithUnknownKind", 1, 5, "g_GameTasks:CompleteTask(42, 5)", 0},
        SCreditCase{"CountersBelowZeroStillCount", 2, 50, "g_GameResources:Spend(1, 30)", -30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTasksTest, CleanRoadTargetsTheObstaclesOfTheLevel)
{
    Script("g_GameTasks:AddTask(E_TASK_CLEAN_ROAD, 7)");
    ASSERT_EQ(Tasks().Tasks().size(), 1u);
    // The 7 from the script is replaced by the count of matching obstacles: A and B make 2, the
    // breakdown C is left out.
    EXPECT_EQ(Tasks().Tasks()[0].target, 2);
    auto* label = Tasks().Tasks()[0].label;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetId(), "TaskLabel");
    EXPECT_FLOAT_EQ(label->GetScale().x, CGameTasks::kLineScale);
    Script("g_GameTasks:CompleteTask(E_TASK_CLEAN_ROAD, 1)");
    EXPECT_EQ(Tasks().CleanedCount(), 1);
    EXPECT_FALSE(scene->IsLevelFinished());
    // The second credit reaches the target of 2, and as this is the only goal the level ends with
    // it.
    Script("g_GameTasks:CompleteTask(E_TASK_CLEAN_ROAD, 1)");
    EXPECT_TRUE(scene->IsLevelFinished());
    // A clean-road goal added once the road is clear is met at once.
    Script("g_GameTasks:AddTask(E_TASK_CLEAN_ROAD, 1)");
    EXPECT_TRUE(Tasks().Tasks().empty());
}

TEST_F(GameTasksTest, TheLevelEndsOnlyWithTheLastGoal)
{
    Script("g_GameTasks:AddTask(E_TASK_WOOD, 5)\ng_GameTasks:AddCustomTask(\"my_goal\", 2)");
    ASSERT_EQ(Tasks().Tasks().size(), 2u);
    // Two lines, one separator between them.
    EXPECT_TRUE(Tasks().Tasks()[0].separator->IsVisible());
    EXPECT_FALSE(Tasks().Tasks()[1].separator->IsVisible());
    EXPECT_GE(Tasks().PanelWidth(), CGameTasks::kMinPanelWidth);
    // Meets the custom goal only; the wood goal is still open, so one entry remains and the level
    // goes on.
    Script("g_GameTasks:CompleteCustomTask(\"my_goal\", 2)");
    EXPECT_EQ(Tasks().Tasks().size(), 1u);
    EXPECT_FALSE(scene->IsLevelFinished());
    Script("g_GameTasks:CompleteTask(E_TASK_WOOD, 5)");
    EXPECT_TRUE(Tasks().Tasks().empty());
    EXPECT_TRUE(scene->IsLevelFinished());
    // With no goal left the panel goes too, both its background and the three pieces that frame a
    // line.
    for (const char* part : {"task_left", "task_middle", "task_right", "task_panel"}) {
        Xal::CBaseObject* object = scene->GetChild(part, true);
        ASSERT_NE(object, nullptr) << part;
        EXPECT_FALSE(object->IsVisible()) << part;
    }
}

// goals is the length of the list after the script: 0 when the goal itself was rejected, 1 when it
// stands despite the bad value or call.
struct SBadInputCase {
    const char* name;
    const char* script;
    const char* message;
    size_t goals;
};

class BadGoalInput : public GameTasksTest, public testing::WithParamInterface<SBadInputCase> {};

TEST_P(BadGoalInput, GivesAClearMessageAndTheLevelRuns)
{
    const SBadInputCase& c = GetParam();
    // The messages go to standard output, so the capture has to start before the script runs. It
    // ends before the first check, so that gtest's own failure text is not swallowed.
    testing::internal::CaptureStdout();
    const std::string err = Script(c.script);
    const std::string out = testing::internal::GetCapturedStdout();
    // Bad input is reported as a message and does not raise a script error.
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(Tasks().Tasks().size(), c.goals);
    EXPECT_FALSE(scene->IsLevelFinished());
    // One more frame shows that the level still updates after the bad call.
    Frame(40);
}

// In the negative case the target becomes 0, yet the goal stays listed because the credit that
// follows is for kind 1, not kind 2. In the last case the spending is carried out in spite of the
// message: 1 - 4 leaves -3 food.
INSTANTIATE_TEST_SUITE_P(
    Table, BadGoalInput,
    testing::Values(
        SBadInputCase{"UnknownKind", "g_GameTasks:AddTask(12, 3)", "AddTask: unknown goal kind 12; goal ignored", 0},
        SBadInputCase{"NegativeTarget", "g_GameTasks:AddTask(E_TASK_WOOD, -3)\ng_GameTasks:CompleteTask(1, 1)",
                      "goal kind 2 has a negative target -3; the target becomes 0", 1},
        SBadInputCase{"CompleteUnknownKind", "g_GameTasks:AddTask(1, 3)\ng_GameTasks:CompleteTask(0, 3)",
                      "CompleteTask: unknown goal kind 0; nothing credited", 1},
        SBadInputCase{"CompleteUnknownCustom", "g_GameTasks:AddTask(1, 3)\ng_GameTasks:CompleteCustomTask(\"x\", 3)",
                      "CompleteCustomTask: no goal \"x\"; nothing credited", 1},
        SBadInputCase{"SpendBelowZero", "g_GameResources:Init(1, 0, 0, 0, 0)\ng_GameTasks:AddTask(1, 3)\n"
                                        "g_GameResources:Spend(0, 4)",
                      "Spend: 4 food asked with only 1; the counter goes below zero", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// No goal is added here, so trophies advance from the credit alone. One credit can feed two
// trophies: the 3 food show up in both trophy_9 and trophy_10.
TEST_F(GameTasksTest, GatheringProgressesTheTrophies)
{
    Script("g_GameTasks:CompleteTask(E_TASK_FOOD, 3)\ng_GameTasks:CompleteTask(E_TASK_STONE, 2)\n"
           "g_GameTasks:CompleteTask(E_TASK_GOLD, 2)");
    EXPECT_EQ(profile->progress["trophy_9"], 3);
    EXPECT_EQ(profile->progress["trophy_10"], 3);
    EXPECT_EQ(profile->progress["trophy_13"], 2);
    EXPECT_EQ(profile->progress["trophy_14"], 2);
    // Asks for the key with count, because operator[] would insert it with 0 and hide whether it
    // was ever credited.
    EXPECT_EQ(profile->progress.count("trophy_11"), 0u);
}

TEST_F(GameTasksTest, WatchesFireOnEveryAddPastTheirThreshold)
{
    std::vector<int> calls;
    // The 10 is the threshold and the last 7 is the argument handed back to the callback, which is
    // how the calls are recognised below.
    Resources().AddWatch(1, 10, [&calls](int argument) { calls.push_back(argument); }, 7);
    Resources().Add(1, 5);
    EXPECT_TRUE(calls.empty());
    Resources().Add(1, 5);
    Resources().Add(1, 1);
    // Two entries, because the watch stays in place after it has fired: the add that reaches the
    // threshold and the one after it both call it.
    EXPECT_EQ(calls, (std::vector<int>{7, 7}));
}

TEST_F(GameTasksTest, CountersShowInTheirLabelsAndPulse)
{
    WriteText(velkar::CSceneVelkar::kHudScreen, R"(<hud><object type="label" id="food_label" text="x"/>
      <object type="label" id="wood_label"/><object type="image" id="click_catcher" clickable="1"/></hud>)");
    // The constructor has already loaded the level with the other hud, so the labels exist only
    // after a second load.
    Load(1);
    Script("g_GameResources:Init(3, 4, 5, 6, 7)\ng_GameResources:Add(0, 2)");
    auto* food = dynamic_cast<Xal::CLabelObject*>(scene->GetChild("food_label", true));
    ASSERT_NE(food, nullptr);
    // Init sets food to 3 and Add brings 2 more, so the label has to follow both calls.
    EXPECT_EQ(Xal::Utf16ToUtf8(food->GetText()), "5");
    Frame(200);
    EXPECT_GT(food->GetScale().x, 1.0f);
    // Another 40 frames of 50 ms, two seconds in all, give the pulse time to run out and the scale
    // to return to exactly 1.
    for (int i = 0; i < 40; ++i) Frame(50);
    EXPECT_FLOAT_EQ(food->GetScale().x, 1.0f);
    // This counter has no label in the small hud and still keeps the fifth value given to Init.
    EXPECT_EQ(Resources().Get(4), 7);
}

} // namespace

namespace {

// Counts the win windows the level asks for.
class CCountingWindows : public velkar::ILevelWindows {
public:
    // Only a reference is kept, so the counter has to outlive this object.
    explicit CCountingWindows(int& shown) : shown(shown) {}
    void ShowWinWindow(velkar::CSceneVelkar&) override { ++shown; }
    int& shown;
};

TEST_F(GameTasksTest, TheLastGoalSendsTheWorkersToTheEndAndWins)
{
    int shown = 0;
    velkar::LevelParts().windows = std::make_unique<CCountingWindows>(shown);
    ClickCatcher();
    Script("g_GameTasks:AddTask(E_TASK_FOOD, 2)");
    Frame(40);
    Script("g_GameResources:Add(0, 2)");
    EXPECT_TRUE(scene->IsLevelFinished());
    // The level counts as finished at once, but the message must not be there yet: the workers
    // first have to walk to the end point.
    EXPECT_EQ(scene->GetChild("level_won", false), nullptr);
    // Waits at most 200 frames of 40 ms, eight seconds, and stops as soon as the window has been
    // asked for.
    for (int i = 0; i < 200 && shown == 0; ++i) Frame(40);
    // The windows are shared by all levels and hold a reference to the local counter. They are
    // swapped back before the checks, since a failing ASSERT leaves the test early.
    velkar::LevelParts().windows = std::make_unique<velkar::ILevelWindows>();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(scene->Workers()[0]->GetCurrentPoint(), scene->GetEndPoint());
    auto* won = dynamic_cast<Xal::CLabelObject*>(scene->GetChild("level_won", false));
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(Xal::Utf16ToUtf8(won->GetText()), "3");
}

} // namespace
