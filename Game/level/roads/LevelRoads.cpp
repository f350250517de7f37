/*
 * Keeps the road graph together with the objects standing on it, and answers route questions for
 * the level. A search first drops deleted objects, then notes one blocker per point, and leaves
 * the search itself to FindRoute, which fills the shared state. The lists of objects, route
 * blockers and life signals are pruned together, so a deleted object leaves all three at once.
 */
#include "Game/level/roads/LevelRoads.h"

#include "Engine/core/Log.h"
#include "Game/level/objects/BasePathObject.h"

#include <algorithm>

namespace velkar {

void CLevelRoads::Clear()
{
    graph.Clear();
    objects.clear();
    routeBlocking.clear();
    alive.clear();
    pointAliases.clear();
    elevatorPoints.clear();
    state = {};
    blockers.clear();
}

std::vector<int> CLevelRoads::FindPath(int from, int to)
{
    // Called for its pruning, not its result: the loop below calls into the objects, so deleted
    // ones must be gone from routeBlocking first.
    LiveObjects();
    // The first blocking object of each point, in object order.
    blockers.assign(graph.PointCount(), nullptr);
    if (!ignoreObstacles || !ignoreObstacles())
        for (CBasePathObject* object : routeBlocking) {
            const int point = object ? object->GetPoint() : -1;
            // IsPoint comes first because it guards the index. A filled slot is kept, so if two
            // objects block point 5, the one added earlier is reported.
            if (graph.IsPoint(point) && !blockers[size_t(point)] && object->BlocksRoad()) blockers[size_t(point)] = object;
        }
    return FindRoute(graph, from, to, blockers, state);
}

void CLevelRoads::AddObject(CBasePathObject& object, bool blocksRoutes)
{
    objects.push_back(&object);
    alive.emplace_back(&object, object.LifeSignal().Watch());
    if (blocksRoutes) routeBlocking.push_back(&object);
}

void CLevelRoads::ForgetObjects(const std::vector<const CBasePathObject*>& removed) { Prune(removed); }

void CLevelRoads::Prune(const std::vector<const CBasePathObject*>& removed) const
{
    const auto isRemoved = [&removed](const CBasePathObject* each) {
        return std::find(removed.begin(), removed.end(), each) != removed.end();
    };
    // Compares addresses only, since the objects may already be deleted.
    std::erase_if(objects, isRemoved);
    std::erase_if(routeBlocking, isRemoved);
    std::erase_if(alive, [&isRemoved](const auto& entry) { return isRemoved(entry.first); });
}

const std::vector<CBasePathObject*>& CLevelRoads::LiveObjects() const
{
    std::vector<const CBasePathObject*> deleted;
    for (const auto& [object, lives] : alive)
        if (!*lives) deleted.push_back(object);
    if (!deleted.empty()) Prune(deleted);
    return objects;
}

bool CLevelRoads::IsRoutable(int home, int target)
{
    // This is a full search, so it replaces what Blocker() and BlockedRoute() reported before.
    const std::vector<int> route = FindPath(home, target);
    if (!route.empty()) return state.blocker == nullptr;
    // FindRoute gives an empty route for equal ends, so that case is settled here.
    return home == target;
}

void CLevelRoads::AddPointAlias(const std::string& alias, const GamePoint& point)
{
    pointAliases[alias] = point.id;
    if (alias.find("Elevator") != std::string::npos) elevatorPoints.push_back(point.id);
}

int CLevelRoads::GetPointByAlias(const std::string& alias) const
{
    const auto it = pointAliases.find(alias);
    if (it != pointAliases.end()) return it->second;
    Xal::Info("No road point has the alias '%s'", alias.c_str());
    return -1;
}

bool CLevelRoads::IsElevatorPoint(int point) const
{
    return std::find(elevatorPoints.begin(), elevatorPoints.end(), point) != elevatorPoints.end();
}

} // namespace velkar
