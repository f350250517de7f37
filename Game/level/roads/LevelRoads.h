#pragma once

#include "Game/level/roads/RoadGraph.h"
#include "Game/level/roads/RouteFinder.h"

#include <functional>
#include <memory>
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

    // A road object of the level. Only objects of the level file block routes; goods and
    // crops that appear during play stand beside the road.
    void AddObject(CBasePathObject& object, bool blocksRoutes);
    // Objects a script removed: neither listed nor blocking any more.
    void ForgetObjects(const std::vector<const CBasePathObject*>& removed);
    // The objects, less any a script has deleted since the last look.
    const std::vector<CBasePathObject*>& LiveObjects() const;

    CRoadGraph graph;
    // Every object of the level: the file's in file order, then those placed during play
    // (owned by the scene tree). Pruned of deleted objects when read through LiveObjects.
    mutable std::vector<CBasePathObject*> objects;
    std::map<std::string, int> pointAliases;
    std::vector<int> elevatorPoints;
    // True while route finding must ignore obstacles (a cheat key).
    std::function<bool()> ignoreObstacles;

private:
    SRouteState state;
    void Prune(const std::vector<const CBasePathObject*>& removed) const;

    mutable std::vector<CBasePathObject*> routeBlocking; // the level file's objects
    // Whether each object (by address) still lives: a script may delete one at any moment.
    mutable std::vector<std::pair<const CBasePathObject*, std::shared_ptr<const bool>>> alive;
    std::vector<CBasePathObject*> blockers;      // per point, rebuilt by each search
};

} // namespace velkar
