#pragma once

#include "Game/level/roads/GamePoint.h"

#include <vector>

namespace velkar {

// The points and pairs of one level. Every pair is listed at its first point and then at
// its second, in pair order, which is the order route finding tries them in.
class CRoadGraph {
public:
    void Clear();
    // Sizes the point vector; ids take the positions.
    void ResizePoints(size_t count);
    // Appends a pair joining two existing, distinct points and lists it at both ends; false
    // (nothing added) otherwise.
    bool AddPair(int p1, int p2);

    bool IsPoint(int index) const { return index >= 0 && size_t(index) < points.size(); }
    size_t PointCount() const { return points.size(); }
    GamePoint& Point(int index) { return points[size_t(index)]; }
    const GamePoint& Point(int index) const { return points[size_t(index)]; }
    const std::vector<GamePoint>& Points() const { return points; }
    std::vector<GamePoint>& Points() { return points; }
    const std::vector<SRoadPair>& Pairs() const { return pairs; }

private:
    std::vector<GamePoint> points;
    std::vector<SRoadPair> pairs;
};

} // namespace velkar
