/*
 * Keeps one table that pairs a road object's type name with a function that makes a fresh object
 * of that type. The table is served in two ways: as a plain list of names, and as registrations in
 * a factory. Both walk the same rows in the same order, so a row added to the table reaches both
 * without further edits. The table and the name list are built on first use and then kept until
 * the program ends.
 */
#include "Game/level/scene/PathObjectCatalogue.h"

#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/houses/ElevatorHouse.h"
#include "Game/level/houses/GuardsmanHouse.h"
#include "Game/level/houses/ProducingHouses.h"
#include "Game/level/houses/WorkerHouses.h"
#include "Game/level/objects/Obstacles.h"
#include "Game/level/objects/Reaper.h"
#include "Game/level/objects/Resources.h"
#include "Game/level/objects/ScriptedObjects.h"

namespace velkar {

namespace {

// One row of the table. typeName is a bare pointer that owns nothing; the rows use string
// literals, which live as long as the program.
struct SEntry {
    const char* typeName;
    CPathObjectFactory::Creator creator;
};

// Turns a class into a creator. T needs a default constructor and must derive publicly from
// CBasePathObject, or the row that names it does not compile.
template <class T>
CPathObjectFactory::Creator Make()
{
    // The explicit base pointer gives the lambda the same return type for any T. It captures
    // nothing, so the class it makes is fixed by T alone.
    return [] { return std::unique_ptr<CBasePathObject>(std::make_unique<T>()); };
}

const std::vector<SEntry>& Catalogue()
{
    // A function-local static, so the first caller builds it whatever the order of start-up.
    // Duplicates are not filtered: a name in two rows would be listed twice and registered twice.
    static const std::vector<SEntry> entries = {
        {"game_obstacle_boulder", Make<CBoulderObject>()},
        {"game_obstacle_boulder_gold", Make<CBoulderGoldObject>()},
        {"game_obstacle_boulder_iron", Make<CBoulderIronObject>()},
        {"game_obstacle_cobble", Make<CCobbleObject>()},
        {"game_obstacle_rock", Make<CRockObject>()},
        {"game_obstacle_dead_tree", Make<CDeadTreeObject>()},
        {"game_obstacle_snag", Make<CSnagObject>()},
        {"game_obstacle_breakdown_stone", Make<CBreakdownStoneObject>()},
        {"game_obstacle_bullet_ball", Make<CBulletBallObject>()},
        {"game_obstacle_stalactite", Make<CStalactiteObject>()},
        {"game_obstacle_breakdown", Make<CBreakdownObject>()},
        {"game_obstacle_grass", Make<CGrassObject>()},
        {"game_obstacle_pit", Make<CPitObject>()},
        {"game_obstacle_swamp", Make<CSwampObject>()},
        {"game_obstacle_fence", Make<CFenceObject>()},
        {"game_resource_wood", Make<CWoodObject>()},
        {"game_resource_food", Make<CFoodObject>()},
        {"game_resource_stone", Make<CStoneObject>()},
        {"game_resource_iron", Make<CIronObject>()},
        {"game_resource_gold", Make<CGoldObject>()},
        {"game_resource_cotton", Make<CCottonObject>()},
        {"game_resource_flax", Make<CFlaxObject>()},
        {"game_resource_pumpkin", Make<CPumpkinObject>()},
        {"game_resource_fish", Make<CFishObject>()},
        {"game_resource_fish_barrel", Make<CFishBarrelObject>()},
        {"game_scripted_carry", Make<CCarryLuaObject>()},
        {"game_scripted_clicked", Make<CClickedLuaObject>()},
        {"game_scripted_repaired", Make<CRepairedLuaObject>()},
        {"game_scripted_resource", Make<CResourceLuaObject>()},
        {"game_scripted_person", Make<CPersonLuaObject>()},
        {"game_scripted_transportable", Make<CTransportableLuaObject>()},
        {"game_person_reaper", Make<CReaperObject>()},
        {"game_house_main", Make<CMainHouseObject>()},
        {"game_house_bakery", Make<CBakeryHouseObject>()},
        {"game_house_sawmill", Make<CSawmillHouseObject>()},
        {"game_house_stonemine", Make<CStoneMineHouseObject>()},
        {"game_house_ironmine", Make<CIronMineHouseObject>()},
        {"game_house_goldmine", Make<CGoldMineHouseObject>()},
        {"game_house_market", Make<CMarketHouseObject>()},
        {"game_house_tax_house", Make<CTaxHouseObject>()},
        {"game_house_taxer", Make<CTaxerHouseObject>()},
        {"game_house_barracks", Make<CBarracksHouseObject>()},
        {"game_house_blacksmith", Make<CBlacksmithHouseObject>()},
        {"game_house_guardsman", Make<CGuardsmanHouseObject>()},
        {"game_house_elevator", Make<CElevatorHouseObject>()},
        {"game_house_tavern", Make<CTavernHouseObject>()},
    };
    return entries;
}

} // namespace

// The lambda runs once, on the first call, and copies the names out of the table. Later calls
// return the same list, so callers may keep the reference.
const std::vector<std::string>& PathObjectTypeNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const SEntry& entry : Catalogue()) list.push_back(entry.typeName);
        return list;
    }();
    return names;
}

// Makes one Register call per row each time it runs and remembers nothing about earlier calls; the
// CSceneVelkar constructor does its own guarding against repeats.
void RegisterPathObjectTypes(CPathObjectFactory& factory)
{
    for (const SEntry& entry : Catalogue()) factory.Register(entry.typeName, entry.creator);
}

} // namespace velkar
