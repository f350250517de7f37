#pragma once

#include "Game/level/roads/RoadGraph.h"

#include <vector>

namespace velkar {

class CBasePathObject;

// What a route search leaves behind besides the route itself.
struct SRouteState {
    CBasePathObject* blocker = nullptr; // first obstacle of the shortest blocked route, or none
    std::vector<int> blockedRoute;      // that route, ending with the target
};

// Finds the route an order takes from one point to another: among the simple paths whose
// points strictly between the ends are free, the one with the fewest points; on a tie the
// one whose first differing step takes the earlier pair of the point's pair list. Without
// such a path the result is empty and state names the shortest blocked path (same tie rule)
// and its first obstacle; when no path exists at all, state.blocker is none and
// state.blockedRoute keeps what it held.
//
// The answer is the one a depth-first walk over every simple path gives, found in linear
// time: a breadth-first pass from the target measures distances, and a walk from the start
// takes the first pair that gets one step closer at every point.
//
// blockers[p] is the first object (in object order) blocking point p, or none.
std::vector<int> FindRoute(const CRoadGraph& graph, int from, int to, const std::vector<CBasePathObject*>& blockers,
                           SRouteState& state);

} // namespace velkar
