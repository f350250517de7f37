#pragma once

// Piles that pay for a road object the player wants but cannot afford yet: a pit to fill
// with planks, a swamp to board over, thorns or a rock that ask for food first.

#include <functional>

namespace velkar {
class CBasePathObject;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

// What the object itself is worth to the player (the chooser's own valuation).
using ObjectWorth = std::function<int(const velkar::CBasePathObject&)>;

// The worth of the best clickable road object (houses aside: they have their own rule) whose
// cost the player cannot pay now and to which the pile's goods would add; 0 when none.
int PaysForAWantedObstacle(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& pile,
                           const ObjectWorth& worth);

} // namespace autoplay
