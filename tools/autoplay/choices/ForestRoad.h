#pragma once

// What a quick player makes of the forest road's things: the items a level's own goals ask
// for, repairs, fishing rods and boats. Read from the game's state only.

#include <vector>

namespace velkar {
class CBasePathObject;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

// Worth of an order the basic valuation does not see, added to it:
// - while a goal of the level's own asks for items, an object whose description says it
//   hides something (an extra line), and one whose gains are items;
// - something broken that a worker can repair (a bridge, a boat), as much as an obstacle.
int ForestRoadValue(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object);

// Whether the order can be placed as far as the player's things go: fishing needs a rod in
// the inventory, a route over water (points of the water type) a boat.
bool ForestRoadAllows(velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object,
                      const std::vector<int>& route);

} // namespace autoplay
