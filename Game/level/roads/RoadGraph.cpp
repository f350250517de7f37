#include "Game/level/roads/RoadGraph.h"

namespace velkar {

void CRoadGraph::Clear()
{
    points.clear();
    pairs.clear();
}

void CRoadGraph::ResizePoints(size_t count)
{
    points.clear();
    // Built in place: a point's life signal belongs to that point alone.
    points = std::vector<GamePoint>(count);
    for (size_t i = 0; i < count; ++i) points[i].id = int(i);
}

bool CRoadGraph::AddPair(int p1, int p2)
{
    if (!IsPoint(p1) || !IsPoint(p2) || p1 == p2) return false;
    const int index = int(pairs.size());
    pairs.push_back({p1, p2});
    points[size_t(p1)].pairs.push_back(index);
    points[size_t(p2)].pairs.push_back(index);
    return true;
}

} // namespace velkar
