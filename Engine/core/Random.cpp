/*
 * Draws every number from the C library's one shared sequence.
 */
#include "Engine/core/Random.h"

#include <cstdlib>

namespace Xal {

int CRandom::Next() { return std::rand() & kMax; }

bool CRandom::RandB()
{
    Next();
    return false;
}

int CRandom::RandI(int a, int b)
{
    const int r = Next();
    // Widened so that b - a cannot overflow. With b below a results still count up from a: 10 and
    // 5 give 10 to 14.
    const long long range = static_cast<long long>(b) - a;
    if (range == 0) return a;
    return static_cast<int>(a + r % range);
}

float CRandom::RandF(float min, float max) { return float(Next()) / float(kMax) * (max - min) + min; }

} // namespace Xal
