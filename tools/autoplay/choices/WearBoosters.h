#pragma once

// Boosters the level has given and nobody wears: a player with a free wear place puts one on
// in the craft window's character page, as the crafter does with a booster it made.

#include "Game/level/bonuses/BoosterManager.h"

namespace velkar {
class CSceneVelkar;
}

namespace autoplay {

// The first booster of the level that is had, not worn, and whose wear place no worn booster
// takes; none when every place is taken or nothing is left to wear.
const velkar::CGameBoosterManager::SBooster* BoosterForAFreePlace(const velkar::CSceneVelkar& scene);

} // namespace autoplay
