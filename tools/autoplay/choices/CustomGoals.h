#pragma once

// What a player reading the goal panel clicks for the level's own goals ("Talk to the
// ferryman", "Build the market and the tavern"): the things a level's scripts give life to,
// and the ruins a goal names.

namespace velkar {
class CBaseHouseObject;
class CBasePathObject;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

// Worth of an order on a scripted object (a person to talk to, a load to carry away, a cargo
// to take somewhere, a switch, a find) while a custom goal remains; 0 otherwise.
int CustomGoalObjectValue(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object);

// Worth of building a ruin whose kind a remaining custom goal names: a goal called
// "level21_goal_market_tavern" wants "game_house_market" and "game_house_tavern" built.
int CustomGoalHouseValue(const velkar::CSceneVelkar& scene, const velkar::CBaseHouseObject& house);

} // namespace autoplay
