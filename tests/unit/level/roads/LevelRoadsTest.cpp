/*
 * Loads one small level of six points from inline XML and checks the road graph built from it:
 * which objects get made, which routes are found past obstacles, and how a worker walks one. The
 * fixture's constructor does the loading, so each test starts from a fresh scene with both
 * obstacles in place. A test then opens a road by clearing an obstacle and asks the scene for a
 * path again. The state of the last search, its blocker and blocked route, is read back from the
 * scene's roads.
 */
#include "Engine/core/XmlAttributes.h"
#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/workers/Worker.h"
#include "tests/unit/level/LevelTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <pugixml.hpp>

namespace {

using velkar::CBasePathObject;

// Blocks its point until taken.
class CTestObstacle : public CBasePathObject {
public:
    using CBasePathObject::CBasePathObject;
    bool BlocksRoad() const override { return !taken; }
    // Sets the flag directly instead of going through Take(), so a test opens the road without a
    // worker or an order.
    void Clear() { taken = true; }
};

// The workers' home.
class CTestHome : public CBasePathObject {
public:
    using CBasePathObject::CBasePathObject;
    void LoadExtra(const pugi::xml_node& element) override
    {
        category = MainHouse;
        isMain = Xal::Attr::Bool(element, "is_main");
    }
};

// 0 home - 1 - 2 - 3 with a detour 1 - 4 - 5 - 3; obstacles on 2 and (on the detour) 4.
constexpr const char* kRoads = R"xml(<config startup=""/>
<points>
  <point id="0" x="0" y="0"/><point id="1" x="100" y="0"/><point id="2" x="400" y="0"/>
  <point id="3" x="500" y="0"/><point id="4" x="100" y="100"/><point id="5" x="500" y="100"/>
</points>
<pairs><pair p1="0" p2="1"/><pair p1="1" p2="2"/><pair p1="2" p2="3"/><pair p1="1" p2="4"/><pair p1="4" p2="5"/><pair p1="5" p2="3"/></pairs>
<objects>
  <object id="Home" resource_id="test_home" point="0" x="0" y="0" is_main="true" init_script="homeSelf = this:GetId()"/>
  <object id="Rock" resource_id="test_obstacle" point="2" x="400" y="0"/>
  <object id="Mystery" resource_id="game_no_such_thing" point="3" x="500" y="0"/>
  <object id="Log" resource_id="test_obstacle" point="4" x="100" y="100" sx="0.5" sy="0.5" angle="-90"/>
</objects>)xml";

class LevelRoadsTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    LevelRoadsTest()
    {
        auto& factory = velkar::CPathObjectFactory::Instance();
        // Both types must be registered before Load: an object whose resource_id the factory
        // doesn't know is skipped, and the level would come up without its home and obstacles.
        factory.Register("test_obstacle", [] { return std::make_unique<CTestObstacle>(); });
        factory.Register("test_home", [] { return std::make_unique<CTestHome>(); });
        WriteLevel(8, kRoads);
        output = Load(8);
    }
    // The cast holds only for indexes 1 (Rock) and 2 (Log); index 0 is the home, which is a
    // different class.
    CTestObstacle& Object(size_t i) { return static_cast<CTestObstacle&>(*scene->Objects()[i]); }
    std::string output;
};

TEST_F(LevelRoadsTest, ObjectsComeFromTheFactoryAndUnknownTypesAreNamedAndSkipped)
{
    EXPECT_NE(output.find("Info: xml/levels/8/path.xml: object \"Mystery\": unknown resource_id \"game_no_such_thing\"; "
                          "object skipped"),
              std::string::npos)
        << output;
    // The XML lists four objects; with Mystery skipped, Log moves up from index 3 to 2.
    ASSERT_EQ(scene->Objects().size(), 3u);
    EXPECT_EQ(scene->Objects()[1]->GetId(), "Rock");
    EXPECT_EQ(scene->Objects()[1]->GetTypeName(), "test_obstacle");
    EXPECT_EQ(scene->Objects()[1]->GetParent(), scene->GetSortable());
    EXPECT_EQ(scene->Objects()[2]->GetScale().x, 0.5f);
    // The angle of -90 in the XML is wrapped into a full turn: -90 + 360 = 270.
    EXPECT_FLOAT_EQ(scene->Objects()[2]->GetRotation(), 270.0f);
    EXPECT_EQ(scene->Objects()[2]->GetLayer(), 100);
    EXPECT_EQ(testsupport::ScriptRunner(engine->scripts).Text("homeSelf"), "Home");
    // The main house is home to the workers.
    EXPECT_EQ(scene->GetMainHouse(), scene->Objects()[0]);
    for (const velkar::CWorker* worker : scene->Workers()) EXPECT_EQ(worker->GetCurrentPoint(), 0);
}

TEST_F(LevelRoadsTest, RoutesGoAroundObstaclesAndPreviewTheShortestBlockedOne)
{
    velkar::CLevelRoads& roads = scene->Roads();
    // Both ways to 3 are closed: the preview shows the shorter one, through the rock.
    EXPECT_TRUE(scene->FindPath(0, 3).empty());
    // Through the rock the way is 100 + 300 + 100 = 500 units, by the detour 100 + 100 + 400 + 100
    // = 700. These checks have to come before the next successful search, which empties the
    // blocker and the blocked route.
    EXPECT_EQ(roads.Blocker(), &Object(1));
    EXPECT_EQ(roads.BlockedRoute(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(roads.IsRoutable(0, 3));
    scene->ShowBlockedRoute();
    EXPECT_GT(scene->PathMarkers().InUse(), 0u);
    // Obstacles on the start or the target never block.
    EXPECT_EQ(scene->FindPath(0, 2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(scene->FindPath(2, 0), (std::vector<int>{2, 1, 0}));
    // Once the log is taken the detour opens, even though it is longer.
    Object(2).Clear();
    // The rock still closes the 500-unit way, so the 700-unit detour is the only open one.
    EXPECT_EQ(scene->FindPath(0, 3), (std::vector<int>{0, 1, 4, 5, 3}));
    EXPECT_EQ(roads.Blocker(), nullptr);
    EXPECT_TRUE(roads.BlockedRoute().empty());
}

TEST_F(LevelRoadsTest, AnOrderOnTheHomePointIsRoutableThoughNoRouteIsFound)
{
    // An empty path therefore doesn't prove that the road is closed: start and target may be the
    // same point. IsRoutable tells the two cases apart.
    EXPECT_TRUE(scene->FindPath(0, 0).empty());
    EXPECT_TRUE(scene->Roads().IsRoutable(0, 0));
    EXPECT_TRUE(scene->Roads().IsRoutable(0, 2));
}

TEST_F(LevelRoadsTest, HoldingSWithCheatsOnIgnoresObstacles)
{
    pugi::xml_document cheats;
    cheats.load_string("<c><element id='cheats' type='bool' value='true'/></c>");
    engine->config.LoadFromNode(cheats.document_element());
    engine->input.keys['S'] = 1;
    EXPECT_EQ(scene->FindPath(0, 3), (std::vector<int>{0, 1, 2, 3}));
    // Releasing the key brings the obstacles back at once, with the cheats setting still on.
    engine->input.keys['S'] = 0;
    EXPECT_TRUE(scene->FindPath(0, 3).empty());
}

TEST_F(LevelRoadsTest, WorkersWalkRoutesFromTheGraph)
{
    velkar::CWorker& first = *scene->Workers()[0];
    Object(1).Clear();
    first.GoToPoint(3);
    EXPECT_EQ(first.GetRoute(), (std::vector<int>{0, 1, 2, 3}));
    // The walk takes 2 seconds, or 50 frames of 40 ms; the other 10 frames are slack.
    for (int i = 0; i < 60; ++i) Frame(40); // 500 units at 250 a second
    EXPECT_EQ(first.GetMoveState(), velkar::CPerson::Arrived);
    EXPECT_EQ(first.GetCurrentPoint(), 3);
    // The last leg runs from x = 400 to x = 500.
    EXPECT_EQ(first.GetDirection(), 2) << "facing right";
}

} // namespace
