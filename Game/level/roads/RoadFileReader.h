#pragma once

#include "Game/level/roads/RoadGraph.h"

#include <functional>
#include <string>

namespace pugi {
class xml_node;
}

namespace velkar {

// Reads the "points" and "pairs" elements of a road file (their parent is the document:
// the file has no common root) into graph. pointLoaded runs for each point as soon as it
// is read, before the next one. Bad entries are reported with the file name and loaded as
// far as they make sense:
//  - a point is always the point of its position; an id that disagrees or repeats is
//    reported and the position wins;
//  - a coordinate that is no number reads 0;
//  - a pair naming a point outside the list, or joining a point to itself, is skipped.
void ReadRoadGraph(const pugi::xml_node& document, const std::string& fileName, CRoadGraph& graph,
                   const std::function<void(GamePoint&)>& pointLoaded);

} // namespace velkar
