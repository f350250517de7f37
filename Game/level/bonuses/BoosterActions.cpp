#include "Game/level/bonuses/BoosterActions.h"

#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/houses/WorkerHouses.h"
#include "Game/level/objects/Resources.h"
#include "Game/level/scene/SceneVelkar.h"

#include <vector>

namespace velkar {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The houses of the level, in the scene's order (the list may change while an action runs).
std::vector<CBaseHouseObject*> Houses(CSceneVelkar& scene)
{
    std::vector<CBaseHouseObject*> houses;
    for (CBasePathObject* object : scene.Objects())
        if (auto* house = dynamic_cast<CBaseHouseObject*>(object); house && Contains(house->GetTypeName(), "house"))
            houses.push_back(house);
    return houses;
}

// Every unfinished production cycle ends now.
bool FinishCycles(CSceneVelkar& scene, bool payAtOnce)
{
    bool any = false;
    for (CBaseHouseObject* house : Houses(scene)) {
        const bool finished = house->FinishCycleNow();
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
        if (house->GetLevel() <= 0 || house->GetLevel() >= house->GetMaxLevel()) continue;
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
    for (CBaseHouseObject* house : Houses(scene)) {
        if (house->GetCategory() != CBasePathObject::House || house->GetProductionMode() != 1 || house->GetLevel() <= 0)
            continue;
        house->FinishProduct();
        any = true;
    }
    return any;
}

bool HurryPumpkins(CSceneVelkar& scene)
{
    bool any = false;
    for (CBasePathObject* object : scene.Objects())
        if (auto* pumpkin = dynamic_cast<CPumpkinObject*>(object); pumpkin && Contains(pumpkin->GetTypeName(), "pumpkin"))
            any = pumpkin->HurryGrowth() || any;
    return any;
}

bool SomeBakeryWorks(CSceneVelkar& scene)
{
    for (CBaseHouseObject* house : Houses(scene))
        if (Contains(house->GetTypeName(), "bakery") && house->GetLevel() >= 1) return true;
    return false;
}

bool DropParachute(CSceneVelkar& scene)
{
    if (auto* main = dynamic_cast<CMainHouseObject*>(scene.GetMainHouse())) main->StartParachuteDrop();
    return true;
}

} // namespace

bool RunBoosterAction(const std::string& name, CSceneVelkar& scene, bool braceletInEffect)
{
    if (name == "medal") return FinishCycles(scene, braceletInEffect);
    if (name == "ring") return UpgradeHouses(scene);
    if (name == "bracelet") return PayOutProducts(scene);
    if (name == "pendant") return HurryPumpkins(scene);
    if (name == "necklace") return SomeBakeryWorks(scene);
    if (name == "brooch") return DropParachute(scene);
    return true;
}

} // namespace velkar
