/*
 * Tests the route search on road graphs whose points may hold obstacles. Build turns a short
 * description into a graph and a list of blockers, FindRoute returns the route and reports through
 * SRouteState what stands in the way, and an exhaustive search over the same input serves as the
 * reference. A table fixes the rules by hand-made cases, and random graphs then compare the two
 * searches on many more shapes.
 */
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/roads/RouteFinder.h"
#include "tests/support/ExhaustiveRoute.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <utility>

namespace {

using velkar::CBasePathObject;
using velkar::CRoadGraph;
using velkar::SRouteState;

struct SGraphCase {
    const char* name;
    int points;
    std::vector<std::pair<int, int>> pairs; // in file order
    std::vector<int> obstacles;             // points with an obstacle
    int from;
    int to;
    // Holds both ends as well as the points between. It is empty when the start is the target,
    // when obstacles block the way and when there is no way at all.
    std::vector<int> route;
    int blockerPoint; // -1: none
    // The route that would be taken if its obstacles were gone; set together with blockerPoint.
    std::vector<int> blockedRoute;
};

struct SBuilt {
    CRoadGraph graph;
    // Owns the obstacles. The blockers point at the objects themselves, so they stay valid when
    // this vector grows, but not beyond the life of the SBuilt.
    std::vector<std::unique_ptr<CBasePathObject>> objects;
    // One entry for each point, indexed by point number, with null where the point is free.
    std::vector<CBasePathObject*> blockers;
};

void Build(SBuilt& built, int points, const std::vector<std::pair<int, int>>& pairs, const std::vector<int>& obstacles)
{
    // The points have to exist before pairs are added, since a pair refers to them by number.
    built.graph.ResizePoints(size_t(points));
    for (const auto& [a, b] : pairs) built.graph.AddPair(a, b);
    built.blockers.assign(size_t(points), nullptr);
    for (const int point : obstacles) {
        built.objects.push_back(std::make_unique<CBasePathObject>("Obstacle"));
        built.blockers[size_t(point)] = built.objects.back().get();
    }
}

class RouteCases : public testing::TestWithParam<SGraphCase> {};

TEST_P(RouteCases, GivesTheRouteTheBlockerAndTheBlockedRoute)
{
    const SGraphCase& c = GetParam();
    SBuilt built;
    Build(built, c.points, c.pairs, c.obstacles);
    SRouteState state;
    EXPECT_EQ(velkar::FindRoute(built.graph, c.from, c.to, built.blockers, state), c.route);
    // Compares addresses, so the search has to report the very object on that point and not just
    // some obstacle.
    EXPECT_EQ(state.blocker, c.blockerPoint < 0 ? nullptr : built.blockers[size_t(c.blockerPoint)]);
    EXPECT_EQ(state.blockedRoute, c.blockedRoute);
    // The reference agrees on every case of the table.
    SRouteState reference;
    EXPECT_EQ(testsupport::CExhaustiveRoute(built.graph, built.blockers).FindPath(c.from, c.to, reference), c.route);
    EXPECT_EQ(reference.blocker, state.blocker);
    EXPECT_EQ(reference.blockedRoute, state.blockedRoute);
}

// Two routes of equal length lead from 0 to 3. The pair 0-2 stands first in the file, so the route
// through 2 wins although 1 is the lower number.
const std::vector<std::pair<int, int>> kDiamond{{0, 2}, {0, 1}, {1, 3}, {2, 3}};

// Obstacles count only between the two ends. An open detour beats a shorter blocked road: with an
// obstacle on 1, the route 0-2-3-4 is taken instead of 0-1-4. When every way is blocked, the one
// with the fewest pairs is reported: 0-3-5 and not 0-1-2-5, with the obstacle on 3 as the blocker.
INSTANTIATE_TEST_SUITE_P(
    Table, RouteCases,
    testing::Values(
        SGraphCase{"StartIsTarget", 3, {{0, 1}, {1, 2}}, {}, 1, 1, {}, -1, {}},
        SGraphCase{"NeighboursNeedNoIntermediate", 2, {{0, 1}}, {0, 1}, 0, 1, {0, 1}, -1, {}},
        SGraphCase{"EqualRoutesTakeTheEarlierPairOfThePoint", 4, kDiamond, {}, 0, 3, {0, 2, 3}, -1, {}},
        SGraphCase{"PairOrderAtTheStartDecides", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {}, 0, 3, {0, 1, 3}, -1, {}},
        SGraphCase{"ObstacleOnTheTargetDoesNotBlock", 3, {{0, 1}, {1, 2}}, {2}, 0, 2, {0, 1, 2}, -1, {}},
        SGraphCase{"ObstacleOnTheStartDoesNotBlock", 3, {{0, 1}, {1, 2}}, {0}, 0, 2, {0, 1, 2}, -1, {}},
        SGraphCase{"ObstacleOnAnIntermediatePointBlocks", 3, {{0, 1}, {1, 2}}, {1}, 0, 2, {}, 1, {0, 1, 2}},
        SGraphCase{"LongerUnblockedBeatsShorterBlocked", 5, {{0, 1}, {1, 4}, {0, 2}, {2, 3}, {3, 4}}, {1}, 0, 4,
                   {0, 2, 3, 4}, -1, {}},
        SGraphCase{"ShortestBlockedRouteIsPreviewedWithItsFirstObstacle", 6,
                   {{0, 1}, {1, 2}, {2, 5}, {0, 3}, {3, 5}, {3, 4}}, {2, 1, 3}, 0, 5, {}, 3, {0, 3, 5}},
        SGraphCase{"FirstObstacleAlongTheRouteIsTheBlocker", 4, {{0, 1}, {1, 2}, {2, 3}}, {2, 1}, 0, 3, {}, 1,
                   {0, 1, 2, 3}},
        SGraphCase{"DisconnectedGivesNothing", 4, {{0, 1}, {2, 3}}, {}, 0, 3, {}, -1, {}}),
    [](const testing::TestParamInfo<SGraphCase>& info) { return std::string(info.param.name); });

TEST(RouteFinder, NoPathAtAllKeepsThePreviousBlockedRoute)
{
    SBuilt built;
    Build(built, 3, {{0, 1}}, {});
    SRouteState state;
    // Points 7 and 8 do not exist in this graph, so finding them afterwards proves that the search
    // left the list alone. A filled blockedRoute by itself therefore doesn't say that the latest
    // search was blocked; the blocker does.
    state.blockedRoute = {7, 8};
    EXPECT_TRUE(velkar::FindRoute(built.graph, 0, 2, built.blockers, state).empty());
    EXPECT_EQ(state.blocker, nullptr);
    EXPECT_EQ(state.blockedRoute, (std::vector<int>{7, 8}));
}

// Random small graphs with random obstacles, repeated pairs and random pair order: the fast
// search must give exactly what the walk over every simple path gives.
TEST(RouteFinder, AgreesWithTheExhaustiveSearchOnRandomGraphs)
{
    // The fixed seed repeats the same trials on each run with the same standard library. The
    // shuffle may differ between libraries, so a failing trial number need not carry over.
    std::mt19937 random(20261214);
    int blockedSeen = 0;
    int routedSeen = 0;
    constexpr int kTrials = 20000;
    for (int trial = 0; trial < kTrials; ++trial) {
        // Between 2 and 11 points, few enough for the reference to walk every simple path.
        const int points = 2 + int(random() % 10);
        std::vector<std::pair<int, int>> pairs;
        const int density = 1 + int(random() % 4);
        for (int a = 0; a < points; ++a)
            for (int b = a + 1; b < points; ++b)
                if (int(random() % 6) < density) pairs.emplace_back(random() % 2 ? a : b, random() % 2 ? b : a);
        if (!pairs.empty() && random() % 4 == 0) pairs.push_back(pairs[random() % pairs.size()]);
        std::shuffle(pairs.begin(), pairs.end(), random);
        std::vector<int> obstacles;
        for (int p = 0; p < points; ++p)
            if (random() % 3 == 0) obstacles.push_back(p);
        SBuilt built;
        Build(built, points, pairs, obstacles);
        // The two may be equal, which covers the empty route as well.
        const int from = int(random() % unsigned(points));
        const int to = int(random() % unsigned(points));
        // No graph here has a point 99, so the comparison of blockedRoute also shows whether both
        // searches wrote the list or both left it untouched.
        SRouteState fast{nullptr, {99}};
        SRouteState reference{nullptr, {99}};
        const auto route = velkar::FindRoute(built.graph, from, to, built.blockers, fast);
        ASSERT_EQ(route, testsupport::CExhaustiveRoute(built.graph, built.blockers).FindPath(from, to, reference))
            << "trial " << trial;
        ASSERT_EQ(fast.blocker, reference.blocker) << "trial " << trial;
        ASSERT_EQ(fast.blockedRoute, reference.blockedRoute) << "trial " << trial;
        blockedSeen += fast.blocker != nullptr;
        routedSeen += !route.empty();
    }
    // The trials reach both outcomes often.
    EXPECT_GT(blockedSeen, kTrials / 20);
    EXPECT_GT(routedSeen, kTrials / 4);
}

} // namespace
