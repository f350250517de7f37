/*
 * Declares the two adapters that CLevelServices builds for itself when no economy or worker world
 * is lent to it. It owns them, and each refers back to it, so neither may outlive it. They hold no
 * counts or orders of their own: a change made through them lands in a manager, the scene, the
 * queue or the base class.
 */
#pragma once

// The economy and worker seams as a loaded level answers them: counters and goals from the
// level's managers, orders through its queue.

#include "Engine/scene/ObjectRef.h"
#include "Game/level/workers/WorkerWorld.h"
#include "Game/level/objects/LevelEconomy.h"

namespace velkar {

class CGameResourcesManager;
class CGameTasks;
class CLevelServices;

class CLevelEconomy : public ILevelEconomy {
public:
    CLevelEconomy(CLevelServices& services, CGameResourcesManager* resources, CGameTasks* tasks);

    int GetResource(int kind) const override;
    void AddResource(int kind, int amount) override;
    void ShowPopup(CBasePathObject& object, const SResourceCount& entry, int amount) override;
    void CreditCleanRoad() override;
    void CreditGoal(int kind, int amount) override;
    void PlaceOrder(CBasePathObject& object, int kind) override;
    bool IsBoosterInEffect(const std::string& name) const override;
    int GetInventoryCount(const std::string& item) const override;
    void AddInventory(const std::string& item, int amount) override;
    float WorkFactor() const override;
    bool WasPendantUsed() const override;

private:
    // Bound while the CLevelServices constructor is still running and its economy pointer is still
    // null, so the constructor here may store this reference but must not call through it.
    CLevelServices& services;
    // Children of the level scene, which a script may remove.
    Xal::CObjectRef<CGameResourcesManager> resources;
    // Can become empty during the level, so test it before each use, as CreditGoal does, and don't
    // keep a raw pointer from it.
    Xal::CObjectRef<CGameTasks> tasks;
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
    int MainHouseLevel() const override;
    float WalkTimeFactor() const override;
    float WorkFactor() const override;
    int MainHousePoint() const override;
    void OnCelebrated() override;
    bool IsLevelPaused() const override;
    std::vector<CWorker*> Workers() const override;
    bool RequestLift(CBasePathObject& elevator, CPerson& person, bool up, int destination) override;
    int OrderDestination(const CWorker& worker) const override;

private:
    // The way to the scene and the queue; the main house and the workers are asked for anew at
    // each call, so nothing here goes stale.
    CLevelServices& services;
};

} // namespace velkar
