#pragma once

// The playtester's view of goals that ask for a house to be built: a custom goal whose name
// holds a house type ("goal_build_game_house_market_36", say) wants that house built, as the
// goal line on the panel tells the player.

namespace velkar {
class CBasePathObject;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

// For a house still to be built that a remaining custom goal names: the worth of a building
// goal; 0 for anything else.
int CustomBuildGoalValue(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object);

} // namespace autoplay
