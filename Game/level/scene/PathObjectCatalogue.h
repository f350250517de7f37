#pragma once

#include <string>
#include <vector>

namespace velkar {

class CPathObjectFactory;

// Every type name of the road objects this file registers (obstacles, resources, scripted
// objects, the reaper), in catalogue order.
const std::vector<std::string>& PathObjectTypeNames();

// Registers a maker for each of them.
void RegisterPathObjectTypes(CPathObjectFactory& factory);

} // namespace velkar
