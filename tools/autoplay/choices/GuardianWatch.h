#pragma once

// A player who has watched a patrolling guardian for a while: an errand is sent only when
// the worker will not walk into the guardian's vision cone on the way.

#include <vector>

namespace velkar {
class CSceneVelkar;
}

namespace autoplay {

// Whether a worker leaving now along the route (road point ids, its home first) would meet
// the vision cone of an active guardian: the guardian is taken to walk on along its own
// route and then to stand facing the same way; a little slack both ways in time.
bool GuardianWouldCatch(velkar::CSceneVelkar& scene, const std::vector<int>& route);

} // namespace autoplay
