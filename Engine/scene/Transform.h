#pragma once

#include "Engine/core/Types.h"

namespace Xal {

// A placement, copied by value. parent links to the parent object's record.
struct Transform {
    Vector hotSpotOffset;
    float rotation = 0.0f;          // radians
    Vector scale{1.0f, 1.0f, 1.0f};
    Vector position;
    const Transform* parent = nullptr;

    // This placement seen from the screen, given the parent's world placement.
    Transform CombinedWith(const Transform& parentWorld) const;
};

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector Apply(const Vector& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, 0.0f}; }
};

// Maps a point of an object's own box (0..w, 0..h) to the screen: minus the pivot,
// scaled, rotated, moved to the position.
Matrix2D DrawingMatrix(const Transform& world);

} // namespace Xal
