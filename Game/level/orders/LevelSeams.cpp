/*
 * Answers what road objects and workers ask of the level by passing each question to a manager,
 * the scene or the order queue behind CLevelServices. Resources and goals come through references
 * held since construction, while the inventory and the boosters are fetched from the scene at each
 * call. Where a part is absent, the call falls back to the ILevelEconomy base, does nothing, or
 * gives a neutral answer such as false, 0 or -1.
 */
#include "Game/level/orders/LevelSeams.h"

#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/objects/ScriptedObjects.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/ElevatorHouse.h"
#include "Game/level/houses/GuardsmanHouse.h"
#include "Game/level/houses/WorkerHouses.h"

namespace velkar {

CLevelEconomy::CLevelEconomy(CLevelServices& services, CGameResourcesManager* resources, CGameTasks* tasks)
    : services(services), resources(resources), tasks(tasks)
{
}

int CLevelEconomy::GetResource(int kind) const { return resources ? resources->Get(kind) : ILevelEconomy::GetResource(kind); }

void CLevelEconomy::AddResource(int kind, int amount)
{
    // With no resource manager the base class handles the change, so a level without counters
    // still accepts the call.
    if (!resources) return ILevelEconomy::AddResource(kind, amount);
    // The sign picks the call, and Spend gets a positive figure: -30 becomes Spend(kind, 30),
    // while 0 goes to Add.
    if (amount >= 0) resources->Add(kind, amount);
    else resources->Spend(kind, -amount);
}

void CLevelEconomy::ShowPopup(CBasePathObject& object, const SResourceCount& entry, int amount)
{
    // Entries of kind kUserAction and kWorkerKind get no pop-up. The figure shown is amount, not
    // entry.count, so the caller decides its value and sign.
    if (resources && entry.kind != kUserAction && entry.kind != kWorkerKind) resources->ShowPopUp(entry.name, amount, &object);
}

void CLevelEconomy::CreditCleanRoad()
{
    // The base is credited even when the level has no goals; the goal then advances by one per
    // call.
    ILevelEconomy::CreditCleanRoad();
    if (tasks) tasks->CompleteTask(kTaskCleanRoad, 1);
}

void CLevelEconomy::CreditGoal(int kind, int amount)
{
    if (tasks) tasks->CompleteTask(kind, amount);
}

void CLevelEconomy::PlaceOrder(CBasePathObject& object, int kind) { services.PlaceOrder(object, kind); }

int CLevelEconomy::GetInventoryCount(const std::string& item) const
{
    CGameInventory* inventory = services.Scene().Inventory();
    return inventory ? inventory->GetItemCount(item) : ILevelEconomy::GetInventoryCount(item);
}

void CLevelEconomy::AddInventory(const std::string& item, int amount)
{
    CGameInventory* inventory = services.Scene().Inventory();
    if (!inventory) return ILevelEconomy::AddInventory(item, amount);
    // Split by sign as in AddResource: -2 becomes Take(item, 2).
    if (amount >= 0) inventory->AddItem(item, amount);
    else inventory->Take(item, -amount);
}

bool CLevelEconomy::IsBoosterInEffect(const std::string& name) const
{
    const CGameBoosterManager* boosters = services.Scene().Boosters();
    return boosters && boosters->IsBoosterActive(name);
}

float CLevelEconomy::WorkFactor() const { return services.Scene().WorkFactor(); }

bool CLevelEconomy::WasPendantUsed() const
{
    const CGameBoosterManager* boosters = services.Scene().Boosters();
    return boosters && boosters->WasPendantUsed();
}

float CLevelWorkerWorld::WorkDuration(const CBasePathObject& object) const { return object.GetWorkDuration(); }

bool CLevelWorkerWorld::HasGiveList(const CBasePathObject& object) const { return !object.GetGive().empty(); }

void CLevelWorkerWorld::RefundCost(CBasePathObject& object) { object.Refund(); }

// The queue entry is found through the worker's recorded job, so a worker without one changes
// nothing.
void CLevelWorkerWorld::RemoveOrder(CWorker& worker) { services.OrderDone(worker); }

void CLevelWorkerWorld::DamageHouse(CBasePathObject& house) { CGuardsmanHouseObject::EndRaid(house); }

void CLevelWorkerWorld::FaceTowerGuardTo(CBasePathObject& tower, const CPerson& valdor)
{
    // A tower of another class, or one without a guardsman, is left as it is.
    if (auto* guarded = dynamic_cast<CGuardsmanHouseObject*>(&tower))
        if (CWorker* guardsman = guarded->Guardsman()) guardsman->FaceTowards(valdor.GetPosition());
}

void CLevelWorkerWorld::OnWorkerHome(CWorker& worker) { ShowWorkerAtHome(worker, true); }

int CLevelWorkerWorld::MainHouseLevel() const
{
    // The cast gives null both for a missing main house and for one that is not a
    // CBaseHouseObject, so both report level 0.
    const auto* house = dynamic_cast<const CBaseHouseObject*>(services.Scene().GetMainHouse());
    return house ? house->GetLevel() : 0;
}

float CLevelWorkerWorld::WalkTimeFactor() const { return services.Scene().WalkTimeFactor(); }

float CLevelWorkerWorld::WorkFactor() const { return services.Scene().WorkFactor(); }

int CLevelWorkerWorld::MainHousePoint() const
{
    const CBasePathObject* house = services.Scene().GetMainHouse();
    return house ? house->GetPoint() : -1;
}

void CLevelWorkerWorld::OnCelebrated() { services.Scene().SetWinPending(); }

bool CLevelWorkerWorld::IsLevelPaused() const { return services.Scene().IsPaused(); }

std::vector<CWorker*> CLevelWorkerWorld::Workers() const { return services.Scene().Workers(); }

bool CLevelWorkerWorld::RequestLift(CBasePathObject& elevator, CPerson& person, bool up, int destination)
{
    return CElevatorHouseObject::TakeRequest(elevator, person, up, destination);
}

int CLevelWorkerWorld::OrderDestination(const CWorker& worker) const
{
    // Only a transportable target carries a destination; with no target or any other kind of
    // target the answer is -1.
    const auto* cargo = dynamic_cast<const CTransportableLuaObject*>(worker.GetTarget());
    return cargo ? cargo->GetDestination() : -1;
}

} // namespace velkar
