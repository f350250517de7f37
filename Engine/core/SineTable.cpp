#include "Engine/core/SineTable.h"

#include <cmath>
#include <cstdint>

namespace Xal::SineTable {

namespace {
float table[kSize];
// 65536 / 2pi rounded to a float: one turn is 65536 steps, the table keeps every 16th.
constexpr float kStepsPerRadian = 10430.378f;
} // namespace

void Fill()
{
    for (int i = 0; i < kSize; ++i)
        table[i] = static_cast<float>(std::sin(double(i) * 16.0 * 2.0 * M_PI / 65536.0));
}

float Sin(float radians)
{
    const int32_t k = static_cast<int32_t>(radians * kStepsPerRadian);
    return table[(k >> 4) & (kSize - 1)];
}

float Cos(float radians)
{
    const int32_t k = static_cast<int32_t>(radians * kStepsPerRadian);
    return table[((k + 16384) >> 4) & (kSize - 1)];
}

} // namespace Xal::SineTable
