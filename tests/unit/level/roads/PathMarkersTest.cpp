/*
 * Checks how a route over a straight road becomes marker dots, first as a bare plan and then
 * through the pool that shows them. Line builds the road, PlanDots returns positions and bad flags
 * without a scene, and the last test creates real markers and runs frames until they free
 * themselves.
 */
#include "Game/level/roads/PathMarkers.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using velkar::CPathMarkers;

velkar::CRoadGraph Line(std::vector<float> xs)
{
    velkar::CRoadGraph graph;
    graph.ResizePoints(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        graph.Point(int(i)).position = {xs[i], 0.0f, 0.0f};
        if (i > 0) graph.AddPair(int(i) - 1, int(i));
    }
    return graph;
}

// Candidates lie ten units apart, and one 20 units from the last kept dot is still too near, so
// every third stays. Spacing carries on across the point at x = 100: after 90 comes 120, not 100.
TEST(PathMarkers, DotsEveryTenUnitsKeepMoreThanTheSpacingAndTurnBadPastTheObstacle)
{
    const velkar::CRoadGraph graph = Line({0, 100, 160});
    const auto dots = CPathMarkers::PlanDots(graph, {0, 1, 2}, 1);
    const std::vector<std::pair<float, bool>> expected{{0, false},  {30, false}, {60, false},
                                                       {90, false}, {120, true}, {150, true}};
    ASSERT_EQ(dots.size(), expected.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        EXPECT_NEAR(dots[i].position.x, expected[i].first, 1e-3f) << i;
        EXPECT_EQ(dots[i].bad, expected[i].second) << i;
    }
}

TEST(PathMarkers, ShortSegmentGetsOneCandidate)
{
    const velkar::CRoadGraph graph = Line({0, 5, 40});
    const auto dots = CPathMarkers::PlanDots(graph, {0, 1, 2}, -1);
    // 0 -> 5 offers 0; 5 -> 40 offers 5, 16.7 and 28.3, of which only 28.3 is far enough.
    ASSERT_EQ(dots.size(), 2u);
    // The 35 units from 5 to 40 hold three steps of 35 / 3 = 11.67, so this dot lies at 5 + 2 *
    // 11.67.
    EXPECT_NEAR(dots[1].position.x, 28.333f, 1e-3f);
}

TEST(PathMarkers, RoadsOfAbsurdLengthPlanAtMostAPoolOfFiniteDotsAtOnce)
{
    // At ten units a step, 1.3e10 units would mean 1.3e9 candidates, so the plan has to stop at
    // the pool size instead of listing them all.
    const float huge = 1.3e10f, inf = std::numeric_limits<float>::infinity(),
                nan = std::numeric_limits<float>::quiet_NaN();
    // A segment with a non-finite end yields just its finite start; with no finite start there is
    // no dot.
    const std::pair<std::vector<float>, size_t> cases[] = {
        {{0, huge}, CPathMarkers::kPoolSize}, {{0, 50, huge, 0}, CPathMarkers::kPoolSize},
        {{0, inf}, 1}, {{0, nan, 40}, 1}, {{inf, nan}, 0}};
    for (const auto& [xs, expected] : cases) {
        const velkar::CRoadGraph graph = Line(xs);
        std::vector<int> route(xs.size());
        for (size_t i = 0; i < route.size(); ++i) route[i] = int(i);
        const auto dots = CPathMarkers::PlanDots(graph, route, -1);
        EXPECT_EQ(dots.size(), expected) << xs.size() << " points, second at " << xs[1];
        for (const auto& dot : dots) EXPECT_TRUE(std::isfinite(dot.position.x)) << xs[1];
    }
}

class PathMarkerPool : public testing::Test, protected testsupport::SceneFixture {};

TEST_F(PathMarkerPool, ALongPreviewStopsAtTheHundredDotsOfThePoolAndFreesThemAfterTheFade)
{
    auto* sortable = new Xal::CBaseObject("sortable");
    engine->scenes.Root().AddChild(sortable);
    CPathMarkers markers;
    markers.Create(*sortable);
    // A dot every 30 units would need 167 dots here, so the pool size is what ends the plan.
    const velkar::CRoadGraph graph = Line({0, 5000});
    ASSERT_EQ(CPathMarkers::PlanDots(graph, {0, 1}, -1).size(), CPathMarkers::kPoolSize);
    EXPECT_EQ(markers.Show(graph, {0, 1}, -1), CPathMarkers::kPoolSize);
    EXPECT_EQ(markers.InUse(), CPathMarkers::kPoolSize);
    EXPECT_EQ(markers.Show(graph, {0, 1}, -1), 0u);
    // Every dot fades in and out (0.4 s each) after its delay (0.005 s a dot), then frees itself;
    // the action queues take a frame between steps.
    for (int i = 0; i < 20; ++i) Frame(40);
    EXPECT_GT(markers.InUse(), 0u) << "the last dots still fade after 0.8 s";
    // The last dot starts after 99 * 0.005 = 0.495 s and is done near 1.3 s; the 60 frames add up
    // to 2.4 s.
    for (int i = 0; i < 40; ++i) Frame(40);
    EXPECT_EQ(markers.InUse(), 0u);
    for (size_t i = 0; i < sortable->ChildCount(); ++i) EXPECT_FALSE(sortable->ChildAt(i)->IsVisible());
}

} // namespace
