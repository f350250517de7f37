// Level objects the river levels brought: cargo carried to its destination point, and the
// playtester's reading of the level's own goals and of a patrolling guardian.
#include "Engine/core/SineTable.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/workers/Worker.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tools/autoplay/PlayChooser.h"
#include "tools/autoplay/choices/GuardianWatch.h"

#include <pugixml.hpp>

namespace {

using velkar::CBasePathObject;
using velkar::CWorker;

// The line 0 - 1 - 2 - 3 - 4 along y = 150, the workers' home on 0, the end point on 4;
// extra attributes for points 2 and 3 (a guardian's patrol).
std::string Roads(const std::string& objects, const std::string& startup, const std::string& pointTwo = "",
                  const std::string& pointThree = "")
{
    return R"xml(<config startup=")xml" + startup + R"xml("/>
<points>
  <point id="0" x="-200" y="150"/><point id="1" x="-100" y="150"/><point id="2" x="0" y="150" )xml" + pointTwo +
           R"xml(/>
  <point id="3" x="100" y="150" )xml" + pointThree + R"xml(/><point id="4" x="200" y="150" script_init="g_GameHelper:RegisterEndPoint(g_Point)"/>
</points>
<pairs><pair p1="0" p2="1"/><pair p1="1" p2="2"/><pair p1="2" p2="3"/><pair p1="3" p2="4"/></pairs>
<objects><object id="Home" resource_id="river_test_house" point="0" x="-200" y="150" is_main="true"/>)xml" +
           objects + "</objects>";
}

class RiverLevelTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    // A walking guardian's cone turns with it.
    static void SetUpTestSuite() { Xal::SineTable::Fill(); }
    std::string Start(const std::string& roads)
    {
        WriteLevel(8, roads);
        const std::string out = Load(8);
        for (int i = 0; i < 15; ++i) Frame(40); // the opening fade takes clicks for a while
        ClickCatcher();
        Frame(40);
        return out;
    }
    CBasePathObject& Get(const std::string& id)
    {
        for (CBasePathObject* object : scene->Objects())
            if (object->GetId() == id) return *object;
        throw std::runtime_error("no object " + id);
    }
    void Click(const std::string& id)
    {
        engine->input.mouse = autoplay::PictureCentre(Get(id));
        scene->OnMouseMove();
        scene->OnMouseMove();
        scene->OnMouseDown(0);
        scene->OnMouseUp(0);
    }
    // Runs frames until the cargo is delivered; the worker's road point at that moment.
    int PointWhereTaken(const std::string& id)
    {
        CWorker& worker = *scene->Workers()[0];
        for (int i = 0; i < 400 && !Get(id).IsTaken(); ++i) Frame(40);
        EXPECT_TRUE(Get(id).IsTaken());
        return worker.GetCurrentPoint();
    }
    std::string Chosen()
    {
        const std::optional<autoplay::SClickTarget> click = autoplay::ChooseClick(*scene);
        return click ? click->what : "";
    }
};

TEST_F(RiverLevelTest, CargoIsCarriedToItsDestinationAndTakenThere)
{
    Start(Roads(R"(<object id="Oars" resource_id="game_scripted_transportable" point="1" x="-100" y="150" destination="4"/>)",
                "g_GameResources:Init(0, 0, 0, 0, 0)"));
    Click("Oars");
    CWorker& worker = *scene->Workers()[0];
    for (int i = 0; i < 100 && worker.GetJob() != CWorker::Transport; ++i) Frame(40);
    ASSERT_EQ(worker.GetJob(), CWorker::Transport);
    EXPECT_TRUE(Get("Oars").IsBeingTaken());
    EXPECT_FALSE(Get("Oars").IsTaken()) << "taken only where it goes";
    EXPECT_EQ(PointWhereTaken("Oars"), 4);
    pugi::xml_document saved;
    pugi::xml_node element = saved.append_child("object");
    Get("Oars").Save(element);
    EXPECT_EQ(element.attribute("destination").as_int(-1), 4);
}

TEST_F(RiverLevelTest, CargoWithoutAUsableDestinationIsDeliveredWhereItLies)
{
    const std::string out = Start(Roads(
        R"(<object id="Plain" resource_id="game_scripted_transportable" point="1" x="-100" y="150"/>
           <object id="Lost" resource_id="game_scripted_transportable" point="2" x="0" y="150" destination="99"/>)",
        "g_GameResources:Init(0, 0, 0, 0, 0)"));
    EXPECT_NE(out.find("Cargo \"Lost\": the destination point 99 does not exist; it is delivered where it lies"),
              std::string::npos)
        << out;
    Click("Plain");
    EXPECT_EQ(PointWhereTaken("Plain"), 1);
    for (int i = 0; i < 200 && !scene->Workers()[0]->IsFree(); ++i) Frame(40);
    Click("Lost");
    EXPECT_EQ(PointWhereTaken("Lost"), 2);
    pugi::xml_document saved;
    pugi::xml_node element = saved.append_child("object");
    Get("Plain").Save(element);
    EXPECT_FALSE(element.attribute("destination"));
}

constexpr const char* kFerryman = R"(<object id="Ferryman" resource_id="game_scripted_person" point="2" x="0" y="100"/>)";
constexpr const char* kMarket = R"(<object id="Market" resource_id="game_house_market" point="2" x="0" y="250" level="0"/>)";

struct SCustomGoalCase {
    const char* name;
    const char* goal;
    const char* chosen;
    std::string objects;
};

class CustomGoalChoice : public RiverLevelTest, public testing::WithParamInterface<SCustomGoalCase> {};

// A stone in the way on 1 (worth a little), a person to talk to or a market ruin behind it.
TEST_P(CustomGoalChoice, ReadsTheGoalPanel)
{
    WriteImage("images/buildings/summer/market/level_0.png", 40, 40);
    Start(Roads(R"(<object id="Stone" resource_id="game_obstacle_cobble" point="1" x="-100" y="150"/>)" + GetParam().objects,
                std::string("g_GameResources:Init(0, 0, 0, 0, 0)\n") + GetParam().goal));
    // The stone blocks the road to both: it goes first.
    if (std::string(GetParam().chosen) != "Stone") {
        Click("Stone");
        for (int i = 0; i < 400 && !Get("Stone").IsTaken(); ++i) Frame(40);
        for (int i = 0; i < 400 && !scene->Workers()[0]->IsFree(); ++i) Frame(40);
    }
    EXPECT_EQ(Chosen(), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CustomGoalChoice,
    testing::Values(SCustomGoalCase{"AnOwnGoalSendsToThePerson", "g_GameTasks:AddCustomTask('talk_to_him', 1)", "Ferryman", kFerryman},
                    SCustomGoalCase{"AnOwnGoalNamingAHouseBuildsIt",
                                    "g_GameTasks:AddCustomTask('level_goal_market', 1)", "Market", kMarket},
                    // Without a goal of the level's own, the person and the ruin are nothing.
                    SCustomGoalCase{"OrdinaryGoalsLeaveThemAlone", "g_GameTasks:AddTask(E_TASK_FOOD, 5)", "Stone",
                                    std::string(kFerryman) + kMarket}),
    [](const auto& info) { return std::string(info.param.name); });

// The guardian walks from 2 to 3, facing east, its cone 160 units long ahead of it.
TEST_F(RiverLevelTest, AnErrandIsHeldBackWhileTheGuardianWouldSeeIt)
{
    WriteImage("images/misc/guardian/vision_cone.png", 120, 160);
    Start(Roads("", "g_GameResources:Init(0, 0, 0, 0, 0)&#10;g_GameHelper:GetGuardian('Guard'):Run()",
                R"~(script_init="g_GameHelper:GetGuardian('Guard'):AddPoint(g_Point, 1)")~",
                R"~(script_init="g_GameHelper:GetGuardian('Guard'):AddPoint(g_Point, 2)")~"));
    // Overtaking it on its way east, or meeting it where it stops.
    EXPECT_TRUE(autoplay::GuardianWouldCatch(*scene, {0, 1, 2, 3, 4}));
    // Behind its back, and gone before it turns.
    EXPECT_FALSE(autoplay::GuardianWouldCatch(*scene, {0, 1}));
    // Off duty, it sees nothing.
    engine->scripts.RunScript(scene, "g_GameHelper:GetGuardian('Guard'):SetActive(false)");
    EXPECT_FALSE(autoplay::GuardianWouldCatch(*scene, {0, 1, 2, 3, 4}));
}

} // namespace
