/*
 * Composes placements from parent to child, then turns a world placement into the matrix used for
 * drawing.
 */
#include "Engine/scene/Transform.h"

#include "Engine/core/SineTable.h"

namespace Xal {

Transform Transform::CombinedWith(const Transform& p) const
{
    Transform world = *this;
    world.scale.x = scale.x * p.scale.x;
    world.scale.y = scale.y * p.scale.y;
    world.position.x = position.x * p.scale.x + p.position.x;
    world.position.y = position.y * p.scale.y + p.position.y;
    // The scaled offset turns about the parent's position. With a parent at (100, 0), scale 2 and
    // a quarter turn, a child at (10, 0) first lands at (120, 0), then at about (100, 20).
    if (p.rotation != 0.0f) {
        const float s = SineTable::Sin(p.rotation);
        const float c = SineTable::Cos(p.rotation);
        const float dx = world.position.x - p.position.x;
        const float dy = world.position.y - p.position.y;
        world.position.x = dx * c - dy * s + p.position.x;
        world.position.y = dy * c + dx * s + p.position.y;
    }
    world.rotation = rotation + p.rotation;
    return world;
}

Matrix2D DrawingMatrix(const Transform& world)
{
    float s = 0.0f;
    float c = 1.0f;
    if (world.rotation != 0.0f) {
        s = SineTable::Sin(world.rotation);
        c = SineTable::Cos(world.rotation);
    }
    const float sx = world.scale.x;
    const float sy = world.scale.y;
    Matrix2D m;
    m.a = sx * c;
    m.b = sx * s;
    m.c = -sy * s;
    m.d = sy * c;
    const float hx = -world.hotSpotOffset.x;
    const float hy = -world.hotSpotOffset.y;
    // Chosen so that the hot spot lands exactly on the position: hot spot (10, 5), scale 2, no
    // rotation and position (100, 50) give a translation of (80, 40).
    m.tx = m.a * hx + m.c * hy + world.position.x;
    m.ty = m.b * hx + m.d * hy + world.position.y;
    return m;
}

} // namespace Xal
