#include "Game/menu/Placement.h"

#include "Engine/scene/BaseObject.h"

namespace game {

namespace {

bool IsAncestorOrSelf(const Xal::CBaseObject* above, const Xal::CBaseObject* object)
{
    for (; object; object = object->GetParent())
        if (object == above) return true;
    return false;
}

// Where object lies in the space of its ancestor, from the local transforms alone: the
// world record of a window that is still opening (scaled to nothing) would put every
// object on the same spot.
Xal::Vector PositionIn(const Xal::CBaseObject* object, const Xal::CBaseObject* ancestor)
{
    Xal::Transform placed = object->GetTransform();
    for (const Xal::CBaseObject* up = object->GetParent(); up && up != ancestor; up = up->GetParent())
        placed = placed.CombinedWith(up->GetTransform());
    return placed.position;
}

} // namespace

void MoveKeepingPlacement(Xal::CBaseObject* child, Xal::CBaseObject* target)
{
    if (!child || !target || !child->GetParent() || child->GetParent() == target) return;
    const Xal::CBaseObject* common = target;
    while (common && !IsAncestorOrSelf(common, child)) common = common->GetParent();
    Xal::Vector offset;
    if (common) {
        const Xal::Vector at = PositionIn(child, common);
        const Xal::Vector origin = common == target ? Xal::Vector{} : PositionIn(target, common);
        offset = {at.x - origin.x, at.y - origin.y, 0.0f};
    } else {
        // Separate trees: only their world records relate them.
        const Xal::Vector world = child->GetWorldTransform().position;
        const Xal::Vector origin = target->GetWorldTransform().position;
        offset = {world.x - origin.x, world.y - origin.y, 0.0f};
    }
    child->GetParent()->RemoveChild(child);
    // Anchored at the target's own pivot, the requested position is the offset from it.
    child->SetAnchor(target->GetHotSpot());
    child->SetPosition(offset);
    target->AddChild(child);
}

} // namespace game
