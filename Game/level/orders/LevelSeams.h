#pragma once

// The economy and worker seams as a loaded level answers them: counters and goals from the
// level's managers, orders through its queue.

#include "Game/level/workers/WorkerWorld.h"
#include "Game/level/objects/LevelEconomy.h"

namespace velkar {

class CGameResourcesManager;
class CGameTasks;
class CLevelServices;

class CLevelEconomy : public ILevelEconomy {
public:
    CLevelEconomy(CLevelServices& services, CGameResourcesManager* resources, CGameTasks* tasks)
        : services(services), resources(resources), tasks(tasks)
    {
    }

    int GetResource(int kind) const override;
    void AddResource(int kind, int amount) override;
    void ShowPopup(CBasePathObject& object, const SResourceCount& entry, int amount) override;
    void CreditCleanRoad() override;
    void PlaceOrder(CBasePathObject& object, int kind) override;

private:
    CLevelServices& services;
    CGameResourcesManager* resources;
    CGameTasks* tasks;
};

class CLevelWorkerWorld : public IWorkerWorld {
public:
    explicit CLevelWorkerWorld(CLevelServices& services) : services(services) {}

    float WorkDuration(const CBasePathObject& object) const override;
    bool HasGiveList(const CBasePathObject& object) const override;
    void RefundCost(CBasePathObject& object) override;
    void RemoveOrder(CWorker& worker) override;
    void DamageHouse(CBasePathObject& house) override;
    void FaceTowerGuardTo(CBasePathObject& tower, const CPerson& valdor) override;
    void OnWorkerHome(CWorker& worker) override;

private:
    CLevelServices& services;
};

} // namespace velkar
