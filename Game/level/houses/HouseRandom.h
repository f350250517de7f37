#pragma once

#include <random>

namespace velkar {

// The one generator behind the houses' chance events (raid intervals, market shuffles,
// parachute goods), seeded once per run.
std::mt19937& HouseRandom();

} // namespace velkar
