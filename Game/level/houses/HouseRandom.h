#pragma once

#include <random>

namespace velkar {

// The one generator behind the houses' chance events (raid intervals, market shuffles,
// parachute goods), seeded once per run.
std::mt19937& HouseRandom();
// Starts the generator again from a known seed, so that a recorded run repeats exactly.
void SeedHouseRandom(unsigned seed);

} // namespace velkar
