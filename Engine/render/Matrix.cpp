/*
 * Builds and combines the row-vector transforms, each starting from the identity and setting only
 * the cells it needs.
 */
#include "Engine/render/Matrix.h"

namespace Xal {

SMatrix4 SMatrix4::Translation(float x, float y, float z)
{
    SMatrix4 result;
    result.m[12] = x;
    result.m[13] = y;
    result.m[14] = z;
    return result;
}

SMatrix4 SMatrix4::Scaling(float x, float y, float z)
{
    SMatrix4 result;
    result.m[0] = x;
    result.m[5] = y;
    result.m[10] = z;
    return result;
}

// The view is centred on the origin: with width 800, x = 400 maps to 1. With planes 10 and 110, z
// = 10 gives 0.1 - 0.1 = 0 and z = 110 gives 1. Equal planes would divide by zero.
SMatrix4 SMatrix4::OrthographicLH(float width, float height, float nearPlane, float farPlane)
{
    SMatrix4 result;
    result.m[0] = 2.0f / width;
    result.m[5] = 2.0f / height;
    result.m[10] = 1.0f / (farPlane - nearPlane);
    result.m[14] = nearPlane / (nearPlane - farPlane);
    return result;
}

// The left matrix acts first: scaling by 2 times translation by 10 takes x = 3 to 16, the reverse
// order to 26.
SMatrix4 SMatrix4::operator*(const SMatrix4& other) const
{
    SMatrix4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[row * 4 + k] * other.m[k * 4 + col];
            result.m[row * 4 + col] = sum;
        }
    return result;
}

void SMatrix4::Apply(float x, float y, float z, float& outX, float& outY, float& outZ) const
{
    const float w = x * m[3] + y * m[7] + z * m[11] + m[15];
    outX = (x * m[0] + y * m[4] + z * m[8] + m[12]) / w;
    outY = (x * m[1] + y * m[5] + z * m[9] + m[13]) / w;
    outZ = (x * m[2] + y * m[6] + z * m[10] + m[14]) / w;
}

} // namespace Xal
