#include "Game/level/roads/LevelRoads.h"

#include "Engine/core/Log.h"
#include "Game/level/objects/BasePathObject.h"

#include <algorithm>

namespace velkar {

void CLevelRoads::Clear()
{
    graph.Clear();
    objects.clear();
    pointAliases.clear();
    elevatorPoints.clear();
    state = {};
    blockers.clear();
}

std::vector<int> CLevelRoads::FindPath(int from, int to)
{
    // The first blocking object of each point, in object order.
    blockers.assign(graph.PointCount(), nullptr);
    if (!ignoreObstacles || !ignoreObstacles())
        for (CBasePathObject* object : objects) {
            const int point = object ? object->GetPoint() : -1;
            if (graph.IsPoint(point) && !blockers[size_t(point)] && object->BlocksRoad()) blockers[size_t(point)] = object;
        }
    return FindRoute(graph, from, to, blockers, state);
}

bool CLevelRoads::IsRoutable(int home, int target)
{
    const std::vector<int> route = FindPath(home, target);
    if (!route.empty()) return state.blocker == nullptr;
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
