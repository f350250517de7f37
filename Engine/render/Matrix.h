#pragma once

namespace Xal {

// A 4x4 matrix for row vectors (v' = v * M), stored row by row with the translation in
// the last row. The same sixteen floats are what a column-major shader matrix for
// column vectors expects, so the array goes to the device as it is.
struct SMatrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static SMatrix4 Translation(float x, float y, float z);
    static SMatrix4 Scaling(float x, float y, float z);
    // Left-handed orthographic projection of a width x height view, depth near..far -> 0..1.
    static SMatrix4 OrthographicLH(float width, float height, float nearPlane, float farPlane);

    SMatrix4 operator*(const SMatrix4& other) const;
    // Transforms the point (x, y, z, 1) and divides by w.
    void Apply(float x, float y, float z, float& outX, float& outY, float& outZ) const;
};

} // namespace Xal
