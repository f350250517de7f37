#pragma once

#include "Engine/core/Types.h"

#include <cstddef>
#include <vector>

namespace velkar {

using Polygon = std::vector<Xal::Vector>;

// Even-odd rule: outlines from data are simple polygons, and a point on an edge may fall
// either way. Fewer than three corners hold nothing.
inline bool IsInside(const Polygon& polygon, float x, float y)
{
    if (polygon.size() < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Xal::Vector& a = polygon[i];
        const Xal::Vector& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

} // namespace velkar
