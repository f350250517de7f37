/*
 * Reads the fight's board: symbol places and areas first, then the waves looked up by id, because
 * Playable measures each wave against the places already read. ReadWave gathers a wave and evens
 * out its guard ids, and ReadFight answers true only if every wave was found and passed. Each bad
 * wave is reported before the answer comes.
 */
#include "Game/minigames/final_fight/FightConfig.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Game/minigames/frame/BoardXml.h"

#include <pugixml.hpp>

namespace final_fight {

namespace {

constexpr size_t kMaxGuards = 16;
constexpr size_t kMaxPlaces = 16;
constexpr size_t kMaxOutlinePoints = 64;

float Float(const pugi::xml_node& node, const char* name) { return Xal::Attr::Float(node, name); }
int Int(const pugi::xml_node& node, const char* name) { return Xal::Attr::Int(node, name); }

SWaveData ReadWave(const pugi::xml_node& node, const std::string& file, int index)
{
    SWaveData wave;
    // Any type but "guards", a missing one too, makes a joker wave.
    wave.jokerWave = std::string(node.attribute("type").as_string()) != "guards";
    wave.summon = node.attribute("summon_path").as_string();
    wave.attack = node.attribute("attack_path").as_string();
    wave.die = node.attribute("die_path").as_string();
    const bool tooMany = velkar::ForEachBoardEntry(node, "guard", kMaxGuards, [&wave](const pugi::xml_node& guard) {
        SGuardData data;
        data.id = Int(guard, "id");
        data.stay = guard.attribute("stay_path").as_string();
        data.hide = guard.attribute("hide_path").as_string();
        data.show = guard.attribute("show_path").as_string();
        data.symbol = guard.attribute("symbol_path").as_string();
        wave.guards.push_back(data);
    });
    if (tooMany) Xal::Info("Final fight %s: wave %d has more than %zu guards; the rest are left out", file.c_str(), index, kMaxGuards);
    // Ids 0, 2, 2 come out as 0, 1, 2, with a report for the second guard only.
    for (size_t g = 0; g < wave.guards.size(); ++g) {
        if (wave.guards[g].id == int(g)) continue;
        // A strike finds the guard by its id: ids must be the guards' places in the list.
        Xal::Info("Final fight %s: guard %zu of wave %d has id %d; it is taken as %zu", file.c_str(), g, index,
                  wave.guards[g].id, g);
        wave.guards[g].id = int(g);
    }
    return wave;
}

bool Playable(const SWaveData& wave, const SFightConfig& fight, const std::string& file, int index)
{
    // A guard wave is measured against four areas at most: five guards fail there even with six
    // areas, but pass in a joker wave.
    const size_t areas = wave.jokerWave ? fight.areas.size() : std::min(fight.areas.size(), kGuardWaveAreas);
    if (wave.guards.empty()) {
        Xal::Info("Final fight %s: wave %d has no guards", file.c_str(), index);
        return false;
    }
    // CWave gives each guard an area of its own and indexes the list by it, so more guards than
    // areas would run past the end.
    if (wave.guards.size() > areas) {
        Xal::Info("Final fight %s: wave %d has %zu guards for %zu areas", file.c_str(), index, wave.guards.size(), areas);
        return false;
    }
    // The same holds for symbols, which a joker wave does not have.
    if (!wave.jokerWave && wave.guards.size() > fight.symbolPlaces.size()) {
        Xal::Info("Final fight %s: wave %d has %zu guards for %zu symbol places", file.c_str(), index,
                  wave.guards.size(), fight.symbolPlaces.size());
        return false;
    }
    return true;
}

} // namespace

bool ReadFight(const pugi::xml_node& root, const std::string& file, SFightConfig& out)
{
    out = {};
    for (const pugi::xml_node& pos : root.child("symbols").children("pos")) {
        if (out.symbolPlaces.size() == kMaxPlaces) break;
        out.symbolPlaces.push_back({Float(pos, "x"), Float(pos, "y"), 0.0f});
    }
    for (const pugi::xml_node& area : root.child("areas").children("area")) {
        // Entries past the limit are dropped without a report.
        if (out.areas.size() == kMaxPlaces) break;
        SAreaData data;
        data.at = {Float(area, "x"), Float(area, "y"), 0.0f};
        for (const pugi::xml_node& point : area.children("point"))
            if (data.outline.size() < kMaxOutlinePoints) data.outline.push_back({Float(point, "x"), Float(point, "y"), 0.0f});
        out.areas.push_back(data);
    }
    bool playable = true;
    for (int index = 0; index < kWaveCount; ++index) {
        const std::string id = std::to_string(index);
        pugi::xml_node found;
        // The first wave whose id is written exactly as the number is taken, so the order in the
        // file does not matter and a second one with that id is ignored.
        for (const pugi::xml_node& wave : root.child("waves").children())
            if (wave.type() == pugi::node_element && id == wave.attribute("id").as_string()) {
                found = wave;
                break;
            }
        if (!found) {
            Xal::Info("Final fight %s has no wave %d", file.c_str(), index);
            playable = false;
            continue;
        }
        out.waves.push_back(ReadWave(found, file, index));
        // Playable stands on the left of && so that it runs and reports even after an earlier wave
        // failed.
        playable = Playable(out.waves.back(), out, file, index) && playable;
    }
    return playable;
}

} // namespace final_fight
