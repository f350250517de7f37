/*
 * Holds the shared generator, randomly seeded on first use unless SeedHouseRandom restarts it.
 */
#include "Game/level/houses/HouseRandom.h"

namespace velkar {

std::mt19937& HouseRandom()
{
    static std::mt19937 random{std::random_device{}()};
    return random;
}

void SeedHouseRandom(unsigned seed) { HouseRandom().seed(seed); }

} // namespace velkar
