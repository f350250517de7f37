/*
 * Walks depth first from the start over every path that repeats no point, noting each arrival at
 * the target as free or blocked. FindPath then picks the shortest free route; the shortest blocked
 * one is written to the caller's state during the walk and wiped if a free one exists.
 */
#pragma once

// The route search written as the plain walk over every simple path (exponential time),
// kept as the reference the fast route finder must agree with.

#include "Game/level/roads/RouteFinder.h"

#include <algorithm>
#include <vector>

namespace testsupport {

class CExhaustiveRoute {
public:
    // Both arguments are kept by reference and must outlive this object; blockers is indexed by
    // point number.
    CExhaustiveRoute(const velkar::CRoadGraph& graph, const std::vector<velkar::CBasePathObject*>& blockers)
        : graph(graph), blockers(blockers)
    {
    }

    std::vector<int> FindPath(int from, int to, velkar::SRouteState& state)
    {
        found.clear();
        bestLength = 9999;
        state.blocker = nullptr;
        target = to;
        out = &state;
        std::vector<int> route{from};
        for (const int pairIndex : graph.Point(from).pairs)
            Search(graph.Pairs()[size_t(pairIndex)].OtherEnd(from), route, nullptr);
        const SFound* best = nullptr;
        for (const SFound& entry : found)
            if (!entry.blocked && (!best || entry.route.size() < best->route.size())) best = &entry;
        // With no free route, state describes the shortest blocked one. If blocker is null too,
        // the target wasn't reached and blockedRoute was left untouched.
        if (!best) return {};
        state.blocker = nullptr;
        state.blockedRoute.clear();
        std::vector<int> result = best->route;
        result.push_back(to);
        return result;
    }

private:
    struct SFound {
        std::vector<int> route;
        bool blocked;
    };

    // route holds the points before this one: on 0-1-2, the target 2 is reached with {0, 1}.
    void Search(int point, std::vector<int>& route, velkar::CBasePathObject* carried)
    {
        if (point == target) {
            if (carried && int(route.size()) < bestLength) {
                bestLength = int(route.size());
                out->blocker = carried;
                out->blockedRoute = route;
                out->blockedRoute.push_back(target);
            }
            found.push_back({route, carried != nullptr});
            return;
        }
        // The first blocker met stays with the path. Blockers on the start and target points are
        // not looked at.
        if (!carried) carried = blockers[size_t(point)];
        for (const int pairIndex : graph.Point(point).pairs) {
            const int next = graph.Pairs()[size_t(pairIndex)].OtherEnd(point);
            if (std::find(route.begin(), route.end(), next) != route.end()) continue;
            route.push_back(point);
            Search(next, route, carried);
            route.pop_back();
        }
    }

    const velkar::CRoadGraph& graph;
    const std::vector<velkar::CBasePathObject*>& blockers;
    std::vector<SFound> found;
    int bestLength = 9999;
    int target = 0;
    velkar::SRouteState* out = nullptr;
};

} // namespace testsupport
