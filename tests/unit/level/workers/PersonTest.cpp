#include "Game/level/roads/LevelRoads.h"
#include "Game/level/workers/Person.h"
#include "tests/unit/scene/SceneTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using velkar::CPerson;

class PersonTest : public testing::Test, protected testsupport::SceneFixture {
protected:
    // Points on the x axis at the given positions, joined in a line.
    CPerson& Walker(std::vector<float> xs)
    {
        roads.graph.ResizePoints(xs.size());
        for (size_t i = 0; i < xs.size(); ++i) {
            roads.graph.Point(int(i)).position = {xs[i], 0.0f, 0.0f};
            if (i > 0) roads.graph.AddPair(int(i) - 1, int(i));
        }
        auto* person = new CPerson("Person", &roads);
        engine->scenes.Root().AddChild(person);
        person->PlaceOnRoute(roads.graph.Point(0).position);
        person->SetCurrentPoint(0);
        return *person;
    }
    velkar::CLevelRoads roads;
};

TEST_F(PersonTest, ZeroLengthFirstSegmentMovesOnToTheSecondPointAtOnce)
{
    CPerson& person = Walker({0, 0, 100});
    person.SetRoute({0, 1, 2});
    EXPECT_EQ(person.GetCurrentPoint(), 1);
    EXPECT_EQ(person.GetMoveState(), CPerson::Walking);
    person.Advance(0.2f);
    EXPECT_FLOAT_EQ(person.GetPosition().x, 50.0f);
}

// After a job the person stands beside its point, not on it: the walk goes on from there.
TEST_F(PersonTest, TheFirstSegmentStartsWhereThePersonStands)
{
    CPerson& person = Walker({0, 100, 200});
    person.PlaceOnRoute({50.0f, 20.0f, 0.0f});
    person.SetRoute({0, 1, 2});
    person.Advance(0.02f);
    EXPECT_NEAR(person.GetPosition().x, 55.0f, 0.5f);
    EXPECT_GT(person.GetPosition().y, 15.0f);
    for (int i = 0; i < 3; ++i) person.Advance(1.0f);
    EXPECT_EQ(person.GetMoveState(), CPerson::Arrived);
    EXPECT_FLOAT_EQ(person.GetPosition().x, 200.0f);
}

TEST_F(PersonTest, LeftoverTimeCarriesThroughShortSegments)
{
    CPerson& person = Walker({0, 25, 50, 150});
    person.SetRoute({0, 1, 2, 3});
    person.Advance(0.3f); // 0.1 s to point 1, 0.1 s to point 2, 0.1 s into the last segment
    EXPECT_EQ(person.GetCurrentPoint(), 2);
    person.Advance(0.1f);
    EXPECT_FLOAT_EQ(person.GetPosition().x, 100.0f);
    person.Advance(0.5f);
    EXPECT_EQ(person.GetMoveState(), CPerson::Arrived);
    EXPECT_FLOAT_EQ(person.GetPosition().x, 150.0f);
    EXPECT_EQ(person.GetCurrentPoint(), 3);
}

TEST_F(PersonTest, ShortRoutesArriveAtOnceAndUnreachablePointsAreWalkedStraight)
{
    CPerson& person = Walker({0, 100});
    person.SetRoute({0});
    EXPECT_EQ(person.GetMoveState(), CPerson::Arrived);
    roads.graph.ResizePoints(3); // no pairs at all now
    roads.graph.Point(2).position = {30, 40, 0};
    person.GoToPoint(2);
    EXPECT_EQ(person.GetRoute(), (std::vector<int>{2, 2}));
    EXPECT_EQ(person.GetMoveState(), CPerson::Walking);
    person.Advance(0.1f); // half of the 50 units
    EXPECT_EQ(person.GetMoveState(), CPerson::Walking);
    EXPECT_FLOAT_EQ(person.GetPosition().y, 20.0f);
    person.Advance(0.1f);
    EXPECT_EQ(person.GetMoveState(), CPerson::Arrived);
    EXPECT_EQ(person.GetPosition(), Xal::Vector(30, 40, 0));
}

TEST_F(PersonTest, StepScriptsRunWithThePersonAsThis)
{
    CPerson& person = Walker({0, 10, 20});
    roads.graph.Point(1).stepScript = "stepper = this:GetId(); steps = (steps or 0) + 1";
    person.SetId("Victoria");
    person.SetRoute({0, 1, 2});
    person.Advance(0.05f);
    testsupport::ScriptRunner scripts(engine->scripts);
    EXPECT_EQ(scripts.Text("stepper"), "Victoria");
    EXPECT_EQ(scripts.Number("steps"), 1);
}

// A lift joins two elevator points (1 below, 2 above); their step scripts call the lift.
// Walking off an elevator point along the road must not call it again, or the person would
// bounce between the two ends; walking from it into the lift does.
TEST_F(PersonTest, LeavingAnElevatorPointAlongTheRoadDoesNotCallTheLift)
{
    CPerson& person = Walker({0, 100, 150, 250});
    roads.AddPointAlias("ElevatorLow", roads.graph.Point(1));
    roads.AddPointAlias("ElevatorHigh", roads.graph.Point(2));
    roads.graph.Point(1).stepScript = "low = (low or 0) + 1";
    roads.graph.Point(2).stepScript = "high = (high or 0) + 1";
    testsupport::ScriptRunner scripts(engine->scripts);

    person.SetCurrentPoint(2); // just carried up: on to the upper road
    person.PlaceOnRoute(roads.graph.Point(2).position);
    person.SetRoute({2, 3});
    EXPECT_EQ(scripts.Number("high"), 0);

    person.SetCurrentPoint(1); // standing at the lower end, re-ordered back along the road
    person.PlaceOnRoute(roads.graph.Point(1).position);
    person.SetRoute({1, 0});
    EXPECT_EQ(scripts.Number("low"), 0);

    person.SetRoute({1, 2, 3}); // from the lower end into the lift
    EXPECT_EQ(scripts.Number("low"), 1);

    person.SetCurrentPoint(0); // through the lift from the lower road: both ends step
    person.PlaceOnRoute(roads.graph.Point(0).position);
    person.SetRoute({0, 1, 2, 3});
    for (int i = 0; i < 20; ++i) person.Advance(0.1f);
    EXPECT_EQ(scripts.Number("low"), 2);
    EXPECT_EQ(scripts.Number("high"), 1);
}

TEST_F(PersonTest, WalksWithTheFrameClockAtTheDefaultSpeed)
{
    CPerson& person = Walker({0, 1000});
    person.SetRoute({0, 1});
    for (int i = 0; i < 25; ++i) Frame(40);
    EXPECT_NEAR(person.GetPosition().x, CPerson::kDefaultSpeed, 0.5f);
    EXPECT_EQ(person.GetLayer(), 0);
}

struct SFacingCase {
    float x, y;
    int count;
    int index;
};

TEST(PersonFacing, ZeroIsUpAndIndicesGrowClockwise)
{
    for (const SFacingCase c : {SFacingCase{0, -1, 8, 0}, {1, -1, 8, 1}, {1, 0, 8, 2}, {1, 1, 8, 3}, {0, 1, 8, 4},
                                {-1, 1, 8, 5}, {-1, 0, 8, 6}, {-1, -1, 8, 7}, {-0.01f, -1, 8, 0}, {1, 0, 4, 1},
                                {0.3f, 1, 16, 7}})
        EXPECT_EQ(CPerson::DirectionIndex({c.x, c.y, 0}, c.count), c.index) << c.x << "," << c.y << "/" << c.count;
}

} // namespace
