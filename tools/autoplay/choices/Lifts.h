#pragma once

// The playtester's view of houses that stand in the way: a broken lift (or any house still
// to be built on a road point) closes the road past it, so building it is worth the best
// order it opens.

namespace velkar {
class CBasePathObject;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

// For a house at level 0 that blocks the road: the value of the best order that cannot be
// placed now only because the house stands on its route; 0 for anything else.
int OpensTheRoadValue(velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object);

} // namespace autoplay
