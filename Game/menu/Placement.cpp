#include "Game/menu/Placement.h"

#include "Engine/scene/BaseObject.h"

namespace game {

void MoveKeepingPlacement(Xal::CBaseObject* child, Xal::CBaseObject* target)
{
    if (!child || !target || !child->GetParent() || child->GetParent() == target) return;
    const Xal::Vector world = child->GetWorldTransform().position;
    const Xal::Vector origin = target->GetWorldTransform().position;
    child->GetParent()->RemoveChild(child);
    // Anchored at the target's own pivot, the requested position is the offset from it.
    child->SetAnchor(target->GetHotSpot());
    child->SetPosition({world.x - origin.x, world.y - origin.y, 0.0f});
    target->AddChild(child);
}

} // namespace game
