#pragma once

#include "Engine/scene/BaseObject.h"

namespace velkar {

// A screen point in the coordinates of object's children: a window grows as it opens, so
// its scale counts as well as its place (windows do not turn).
inline Xal::Vector ToLocal(const Xal::CBaseObject& object, const Xal::Vector& screen)
{
    const Xal::Transform world = object.GetWorldTransform();
    const float sx = world.scale.x != 0.0f ? world.scale.x : 1.0f;
    const float sy = world.scale.y != 0.0f ? world.scale.y : 1.0f;
    return {(screen.x - world.position.x) / sx, (screen.y - world.position.y) / sy, 0.0f};
}

} // namespace velkar
