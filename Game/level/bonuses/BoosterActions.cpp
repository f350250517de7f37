/*
 * Runs the instant effect of a clicked booster and answers beforehand whether a click would find
 * work. Both entry points choose by name and share the predicates that pick houses and pumpkins,
 * so the forecast and the action keep to the same targets. The actions walk freshly collected
 * lists of the level's objects and report whether they found anything to do, which is what decides
 * if the booster is spent. No state is kept here between calls.
 */
#include "Game/level/bonuses/BoosterActions.h"

#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/houses/WorkerHouses.h"
#include "Game/level/objects/Resources.h"
#include "Game/level/scene/SceneVelkar.h"

#include <algorithm>
#include <vector>

namespace velkar {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The houses of the level, in the scene's order (the list may change while an action runs).
std::vector<CBaseHouseObject*> Houses(const CSceneVelkar& scene)
{
    // The vector is a separate copy of pointers it does not own, so it is only good for the action
    // at hand and must not be stored.
    std::vector<CBaseHouseObject*> houses;
    for (CBasePathObject* object : scene.Objects())
        if (auto* house = dynamic_cast<CBaseHouseObject*>(object); house && Contains(house->GetTypeName(), "house"))
            houses.push_back(house);
    return houses;
}

// Who each action works on.
bool CanUpgrade(const CBaseHouseObject& house) { return house.GetLevel() > 0 && house.GetLevel() < house.GetMaxLevel(); }
// A house counts only when all three hold: its category is House, its production mode is 1 and it
// stands above level 0.
bool WaitsToPayOut(const CBaseHouseObject& house)
{
    return house.GetCategory() == CBasePathObject::House && house.GetProductionMode() == 1 && house.GetLevel() > 0;
}
bool IsWorkingBakery(const CBaseHouseObject& house) { return Contains(house.GetTypeName(), "bakery") && house.GetLevel() >= 1; }
bool IsCycleRunning(const CBaseHouseObject& house) { return house.IsCycleRunning(); }

// Takes a plain function, so the predicates above can be passed by name; a level without houses
// gives false.
bool AnyHouse(const CSceneVelkar& scene, bool (*which)(const CBaseHouseObject&))
{
    const std::vector<CBaseHouseObject*> houses = Houses(scene);
    return std::any_of(houses.begin(), houses.end(), [which](const CBaseHouseObject* house) { return which(*house); });
}

std::vector<CPumpkinObject*> GrowingPumpkins(const CSceneVelkar& scene)
{
    std::vector<CPumpkinObject*> pumpkins;
    for (CBasePathObject* object : scene.Objects())
        if (auto* pumpkin = dynamic_cast<CPumpkinObject*>(object);
            pumpkin && Contains(pumpkin->GetTypeName(), "pumpkin") && pumpkin->IsGrowing())
            pumpkins.push_back(pumpkin);
    return pumpkins;
}

// Every unfinished production cycle ends now.
bool FinishCycles(CSceneVelkar& scene, bool payAtOnce)
{
    bool any = false;
    for (CBaseHouseObject* house : Houses(scene)) {
        // FinishCycleNow is asked only of a house whose cycle is running, and its own answer
        // decides whether the house counts as finished.
        const bool finished = IsCycleRunning(*house) && house->FinishCycleNow();
        // With the bracelet, every house from the first finished one on pays out its product.
        if (payAtOnce && (finished || any)) house->FinishProduct();
        any = any || finished;
    }
    return any;
}

// Every house above its ruin and below its top is raised one level.
bool UpgradeHouses(CSceneVelkar& scene)
{
    bool any = false;
    for (CBaseHouseObject* house : Houses(scene)) {
        // At a top level of 3, houses at levels 1 and 2 pass, while 0 and 3 are skipped.
        if (!CanUpgrade(*house)) continue;
        house->Take();
        house->PlayLevelUpOverImage();
        any = true;
    }
    return any;
}

// Producing houses waiting for a worker to collect their goods pay out now.
bool PayOutProducts(CSceneVelkar& scene)
{
    bool any = false;
    for (CBaseHouseObject* house : Houses(scene))
        if (WaitsToPayOut(*house)) {
            house->FinishProduct();
            any = true;
        }
    return any;
}

bool HurryPumpkins(const CSceneVelkar& scene)
{
    const std::vector<CPumpkinObject*> pumpkins = GrowingPumpkins(scene);
    for (CPumpkinObject* pumpkin : pumpkins) pumpkin->HurryGrowth();
    // The list holds only pumpkins still growing, so an empty one means nothing was hurried and
    // the click costs nothing.
    return !pumpkins.empty();
}

void DropParachute(CSceneVelkar& scene)
{
    // The cast gives null when the main house is missing or of another type, and then nothing
    // drops.
    if (auto* main = dynamic_cast<CMainHouseObject*>(scene.GetMainHouse())) main->StartParachuteDrop();
}

} // namespace

bool RunBoosterAction(const std::string& name, CSceneVelkar& scene, bool braceletInEffect)
{
    if (name == "medal") return FinishCycles(scene, braceletInEffect);
    if (name == "ring") return UpgradeHouses(scene);
    if (name == "bracelet") return PayOutProducts(scene);
    if (name == "pendant") return HurryPumpkins(scene);
    // Nothing is changed here: the check only refuses the click when no bakery of level 1 or
    // higher stands.
    if (name == "necklace") return AnyHouse(scene, IsWorkingBakery);
    if (name == "brooch") DropParachute(scene);
    // The brooch and names without a branch count as done, so a timed booster such as "sandals" is
    // spent on a click and works through its running effect.
    return true;
}

bool BoosterActionWouldAct(const std::string& name, const CSceneVelkar& scene)
{
    // These tests must match the branches of RunBoosterAction; a booster added to one needs its
    // twin in the other.
    if (name == "medal") return AnyHouse(scene, IsCycleRunning);
    if (name == "ring") return AnyHouse(scene, CanUpgrade);
    if (name == "bracelet") return AnyHouse(scene, WaitsToPayOut);
    if (name == "pendant") return !GrowingPumpkins(scene).empty();
    if (name == "necklace") return AnyHouse(scene, IsWorkingBakery);
    return true;
}

} // namespace velkar
