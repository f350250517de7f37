#pragma once

#include "Game/level/roads/RoadGraph.h"
#include "Game/level/roads/RouteFinder.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velkar {

class CBasePathObject;

// The road network of the level being played, the objects standing on it and what the
// last route search found. Owned by the level scene; persons and orders route through it.
class CLevelRoads {
public:
    void Clear();

    // The route from one point to another (both ends included) past no obstacle, or empty;
    // also sets Blocker() and BlockedRoute() (see FindRoute).
    std::vector<int> FindPath(int from, int to);
    CBasePathObject* Blocker() const { return state.blocker; }
    const std::vector<int>& BlockedRoute() const { return state.blockedRoute; }

    // Whether an order on an object standing on target can be served from home: a free
    // route exists, or the object stands on the home point itself.
    bool IsRoutable(int home, int target);

    // Script names for points. An alias containing "Elevator" also marks an elevator point.
    void AddPointAlias(const std::string& alias, const GamePoint& point);
    // The id stored under the alias; -1 (reported) when there is none.
    int GetPointByAlias(const std::string& alias) const;
    bool IsElevatorPoint(int point) const;

    CRoadGraph graph;
    // Every object of the level, in file order (owned by the scene tree).
    std::vector<CBasePathObject*> objects;
    std::map<std::string, int> pointAliases;
    std::vector<int> elevatorPoints;
    // True while route finding must ignore obstacles (a cheat key).
    std::function<bool()> ignoreObstacles;

private:
    SRouteState state;
    std::vector<CBasePathObject*> blockers; // per point, rebuilt by each search
};

} // namespace velkar
