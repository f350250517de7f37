// The balloon's arrows and outline and the final fight's waves come from data: any bytes
// must read without a crash or a hang, and what is read must be what the puzzles rely on.
#include "Game/minigames/aerostat/ArrowData.h"
#include "Game/minigames/final_fight/FightConfig.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>

namespace {

void CheckArrows(const pugi::xml_node& root)
{
    for (const aerostat::SArrowData& arrow : aerostat::ReadArrows(root, "fuzz.xml"))
        if (!std::isfinite(arrow.speed) || arrow.speed == 0.0f || !(arrow.lifeTime > 0.0f) || arrow.delay < 0.0f)
            std::abort();
    for (const Xal::Vector& point : aerostat::ReadOutline(root))
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) std::abort();
}

void CheckFight(const pugi::xml_node& root)
{
    final_fight::SFightConfig fight;
    if (!final_fight::ReadFight(root, "fuzz.xml", fight)) return;
    if (fight.waves.size() != size_t(final_fight::kWaveCount)) std::abort();
    for (const final_fight::SWaveData& wave : fight.waves) {
        const size_t areas = wave.jokerWave ? fight.areas.size() : std::min(fight.areas.size(), final_fight::kGuardWaveAreas);
        if (wave.guards.empty() || wave.guards.size() > areas) std::abort();
        if (!wave.jokerWave && wave.guards.size() > fight.symbolPlaces.size()) std::abort();
        for (size_t g = 0; g < wave.guards.size(); ++g)
            if (wave.guards[g].id != int(g)) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    CheckArrows(document.document_element());
    CheckFight(document.document_element());
    return 0;
}
