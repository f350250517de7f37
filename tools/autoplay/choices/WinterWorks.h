#pragma once

// What a quick player makes of the winter roads' helpers and costs: the blacksmith's dwarf
// and the things he mends, the tax collectors' house, and piles that pay for a job a goal
// wants but the stores cannot pay yet.

namespace velkar {
class CBasePathObject;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

// Extra worth of an order on the object, added to what the goals say of it (0 for none).
// direct: the worth the goals give the object itself (OrderValue without this extra).
int WinterWorksValue(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object, int direct);

} // namespace autoplay
