#include "Game/level/orders/LevelSeams.h"

#include "Game/level/objects/BasePathObject.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/GuardsmanHouse.h"
#include "Game/level/houses/WorkerHouses.h"

namespace velkar {

int CLevelEconomy::GetResource(int kind) const { return resources ? resources->Get(kind) : ILevelEconomy::GetResource(kind); }

void CLevelEconomy::AddResource(int kind, int amount)
{
    if (!resources) return ILevelEconomy::AddResource(kind, amount);
    if (amount >= 0) resources->Add(kind, amount);
    else resources->Spend(kind, -amount);
}

void CLevelEconomy::ShowPopup(CBasePathObject& object, const SResourceCount& entry, int amount)
{
    if (resources && entry.kind != kUserAction && entry.kind != kWorkerKind) resources->ShowPopUp(entry.name, amount, &object);
}

void CLevelEconomy::CreditCleanRoad()
{
    ILevelEconomy::CreditCleanRoad();
    if (tasks) tasks->CompleteTask(kTaskCleanRoad, 1);
}

void CLevelEconomy::PlaceOrder(CBasePathObject& object, int kind) { services.PlaceOrder(object, kind); }

float CLevelWorkerWorld::WorkDuration(const CBasePathObject& object) const { return object.GetWorkDuration(); }

bool CLevelWorkerWorld::HasGiveList(const CBasePathObject& object) const { return !object.GetGive().empty(); }

void CLevelWorkerWorld::RefundCost(CBasePathObject& object) { object.Refund(); }

void CLevelWorkerWorld::RemoveOrder(CWorker& worker) { services.OrderDone(worker); }

void CLevelWorkerWorld::DamageHouse(CBasePathObject& house) { CGuardsmanHouseObject::EndRaid(house); }

void CLevelWorkerWorld::FaceTowerGuardTo(CBasePathObject& tower, const CPerson& valdor)
{
    if (auto* guarded = dynamic_cast<CGuardsmanHouseObject*>(&tower))
        if (CWorker* guardsman = guarded->Guardsman()) guardsman->FaceTowards(valdor.GetPosition());
}

void CLevelWorkerWorld::OnWorkerHome(CWorker& worker) { ShowWorkerAtHome(worker, true); }

} // namespace velkar
