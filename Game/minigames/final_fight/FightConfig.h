#pragma once

#include "Engine/core/Types.h"

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace final_fight {

struct SGuardData {
    int id = 0;
    std::string stay, hide, show, symbol;
};

struct SWaveData {
    bool jokerWave = false;
    std::string summon, attack, die;
    std::vector<SGuardData> guards;
};

// Where a guard stands and the outline a strike on it must hit, in puzzle coordinates.
struct SAreaData {
    Xal::Vector at;
    std::vector<Xal::Vector> outline;
};

struct SFightConfig {
    std::vector<SWaveData> waves; // in wave order
    std::vector<SAreaData> areas;
    std::vector<Xal::Vector> symbolPlaces;
};

// A guard wave stands its guards in the first areas only.
constexpr size_t kGuardWaveAreas = 4;
constexpr int kWaveCount = 3;

// Reads the three waves and the shared places. A wave that cannot be won (missing, without
// guards, with more guards than areas or symbol places) is reported; false then, and the
// fight cannot be played.
bool ReadFight(const pugi::xml_node& root, const std::string& file, SFightConfig& out);

} // namespace final_fight
