#include "Game/level/roads/RouteFinder.h"

#include <deque>

namespace velkar {

namespace {

constexpr int kUnreached = -1;

// Steps from every point to the target, passing only through points passable() allows.
// The start is measured but never passed through: a simple path cannot return to it.
template <typename Passable>
std::vector<int> DistancesToTarget(const CRoadGraph& graph, int from, int to, Passable passable)
{
    std::vector<int> distance(graph.PointCount(), kUnreached);
    std::deque<int> open{to};
    distance[size_t(to)] = 0;
    while (!open.empty()) {
        const int point = open.front();
        open.pop_front();
        for (const int pairIndex : graph.Point(point).pairs) {
            const int next = graph.Pairs()[size_t(pairIndex)].OtherEnd(point);
            if (distance[size_t(next)] != kUnreached) continue;
            if (next != from && !passable(next)) continue;
            distance[size_t(next)] = distance[size_t(point)] + 1;
            if (next != from) open.push_back(next);
        }
    }
    return distance;
}

// The shortest path from the start, taking at each point the first pair one step closer.
std::vector<int> WalkDown(const CRoadGraph& graph, int from, int to, const std::vector<int>& distance)
{
    std::vector<int> route{from};
    int point = from;
    while (point != to) {
        for (const int pairIndex : graph.Point(point).pairs) {
            const int next = graph.Pairs()[size_t(pairIndex)].OtherEnd(point);
            if (distance[size_t(next)] == distance[size_t(point)] - 1) {
                point = next;
                break;
            }
        }
        route.push_back(point);
    }
    return route;
}

} // namespace

std::vector<int> FindRoute(const CRoadGraph& graph, int from, int to, const std::vector<CBasePathObject*>& blockers,
                           SRouteState& state)
{
    state.blocker = nullptr;
    // The start is already on every route, so it cannot be its own target.
    if (from == to || !graph.IsPoint(from) || !graph.IsPoint(to)) return {};
    const auto blockedAt = [&blockers](int point) {
        return size_t(point) < blockers.size() ? blockers[size_t(point)] : nullptr;
    };

    const std::vector<int> free =
        DistancesToTarget(graph, from, to, [&](int point) { return blockedAt(point) == nullptr; });
    if (free[size_t(from)] != kUnreached) {
        state.blockedRoute.clear();
        return WalkDown(graph, from, to, free);
    }
    // Every path is blocked: the preview shows the shortest one.
    const std::vector<int> any = DistancesToTarget(graph, from, to, [](int) { return true; });
    if (any[size_t(from)] == kUnreached) return {};
    state.blockedRoute = WalkDown(graph, from, to, any);
    for (size_t i = 1; i + 1 < state.blockedRoute.size() && !state.blocker; ++i)
        state.blocker = blockedAt(state.blockedRoute[i]);
    return {};
}

} // namespace velkar
